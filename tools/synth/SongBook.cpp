/*
 * Writes each song as a list of parts. Small functions build the instruments from tone settings; a
 * song then makes a Sequencer for tempo, length and chords, draws its parts onto a dry track and a
 * second one for those to be echoed, and folds the second into the first with EchoInto before
 * returning. Patterns start at their part's first bar but chords follow the song's own bars, so
 * moving a tune's entry by one bar sets it over the wrong chords. A pattern holds one character a
 * step, so drums that sound together need separate Drums calls.
 */
#include "tools/synth/SongBook.h"

#include "tools/synth/Drum.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Pattern.h"
#include "tools/synth/Scale.h"
#include "tools/synth/Sequencer.h"

namespace synth {

namespace {

// The band. Levels are set so that, with every part playing, the tune sits on top, the bass
// and drums carry it and the pads stay behind.

Instrument SoftPad() {
    // With no cutoff set there is no filter, which two waves this poor in overtones can do
    // without. The sine sits an octave up, and the long release lets each chord melt into the
    // next.
    Instrument::Tone t;
    t.wave = Wave::Triangle;
    t.second = Wave::Sine;
    t.secondLevel = 0.5f;
    t.secondRatio = 2.0f;
    t.envelope = Envelope(0.8f, 1.5f, 0.8f, 1.5f);
    t.level = 0.10f;
    return Instrument(t);
}

Instrument WarmPad() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Saw;
    t.secondLevel = 1.0f;
    // Nine cents apart, the two saws drift in and out of step, just over once a second at 220 Hz:
    // a slow shimmer.
    t.detuneCents = 9.0f;
    t.envelope = Envelope(0.4f, 1.2f, 0.7f, 0.9f);
    t.cutoff = 1100.0f;
    t.resonance = 0.8f;
    t.level = 0.06f;
    return Instrument(t);
}

Instrument DarkPad() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Square;
    t.secondLevel = 0.5f;
    // Half the pitch: the square sounds an octave below the written note.
    t.secondRatio = 0.5f;
    t.envelope = Envelope(0.3f, 1.0f, 0.75f, 0.6f);
    t.cutoff = 700.0f;
    t.level = 0.07f;
    return Instrument(t);
}

Instrument Bell() {
    Instrument::Tone t;
    t.wave = Wave::Sine;
    t.second = Wave::Sine;
    t.secondLevel = 0.3f;
    // Three times the pitch is an octave and a fifth up, which gives the chime its colour.
    t.secondRatio = 3.0f;
    // A struck envelope ignores how long the pattern holds a note: each rings for 1.602 s, so the
    // notes of an arpeggio overlap.
    t.envelope = Envelope::Struck(0.002f, 1.6f);
    t.level = 0.2f;
    return Instrument(t);
}

Instrument Pluck() {
    Instrument::Tone t;
    t.wave = Wave::Square;
    t.second = Wave::Saw;
    t.secondLevel = 0.5f;
    t.detuneCents = 7.0f;
    t.envelope = Envelope::Struck(0.002f, 0.35f);
    t.cutoff = 900.0f;
    // The filter follows the loudness, opening to 900 + 2600 = 3500 Hz at the peak and closing as
    // the note dies, so it dulls as it fades.
    t.cutoffSweep = 2600.0f;
    t.level = 0.1f;
    return Instrument(t);
}

Instrument Bass() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Square;
    t.secondLevel = 0.4f;
    t.secondRatio = 0.5f;
    // The release is only 0.06 s, so that even the sixteenths of a fast song, about 0.1 s apart,
    // stay distinct.
    t.envelope = Envelope(0.003f, 0.3f, 0.5f, 0.06f);
    t.cutoff = 220.0f;
    t.cutoffSweep = 1100.0f;
    t.resonance = 1.3f;
    t.level = 0.22f;
    return Instrument(t);
}

Instrument SubBass() {
    Instrument::Tone t;
    t.wave = Wave::Sine;
    t.second = Wave::Triangle;
    t.secondLevel = 0.3f;
    t.envelope = Envelope(0.01f, 1.0f, 0.8f, 0.3f);
    t.level = 0.2f;
    return Instrument(t);
}

Instrument Lead() {
    Instrument::Tone t;
    t.wave = Wave::Square;
    t.second = Wave::Saw;
    t.secondLevel = 0.6f;
    t.detuneCents = 6.0f;
    t.envelope = Envelope(0.01f, 0.3f, 0.7f, 0.12f);
    t.cutoff = 2600.0f;
    t.cutoffSweep = 1800.0f;
    t.resonance = 0.9f;
    t.vibratoHz = 5.5f;
    // Play fades vibrato in over 0.3 s, so short notes stay almost straight and held ones sing.
    t.vibratoCents = 14.0f;
    t.level = 0.16f;
    return Instrument(t);
}

Instrument Strings() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Saw;
    t.secondLevel = 1.0f;
    t.detuneCents = 12.0f;
    t.envelope = Envelope(0.08f, 0.8f, 0.8f, 0.35f);
    t.cutoff = 2200.0f;
    t.vibratoHz = 5.0f;
    // Vibrato bends both saws alike, so their 12 cent spread stays the same through it.
    t.vibratoCents = 8.0f;
    t.level = 0.08f;
    return Instrument(t);
}

Instrument Stab() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Square;
    t.secondLevel = 0.7f;
    t.detuneCents = 5.0f;
    t.envelope = Envelope(0.005f, 0.25f, 0.3f, 0.1f);
    t.cutoff = 500.0f;
    // The filter opens to 3500 Hz and drops back to 500 + 0.3 * 3000 = 1400 Hz at the sustain,
    // which makes the attack bite.
    t.cutoffSweep = 3000.0f;
    t.resonance = 1.2f;
    t.level = 0.12f;
    return Instrument(t);
}

Instrument SlowStrings() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Saw;
    t.secondLevel = 1.0f;
    t.detuneCents = 14.0f;
    // A bowed swell rather than an attack, and a long fall after it.
    t.envelope = Envelope(1.4f, 2.5f, 0.85f, 2.2f);
    t.cutoff = 1400.0f;
    t.resonance = 0.8f;
    t.vibratoHz = 4.5f;
    t.vibratoCents = 6.0f;
    t.level = 0.07f;
    return Instrument(t);
}

// Low strings played short and hard, for an ostinato that will not let up.
Instrument LowStrings() {
    Instrument::Tone t;
    t.wave = Wave::Saw;
    t.second = Wave::Saw;
    t.secondLevel = 0.8f;
    t.detuneCents = 8.0f;
    t.envelope = Envelope(0.02f, 0.35f, 0.35f, 0.15f);
    t.cutoff = 450.0f;
    t.cutoffSweep = 500.0f;
    t.level = 0.1f;
    return Instrument(t);
}

// A deep thump felt more than heard, under the kick of a heartbeat.
Instrument Pulse() {
    Instrument::Tone t;
    t.wave = Wave::Sine;
    t.second = Wave::Triangle;
    t.secondLevel = 0.25f;
    t.envelope = Envelope::Struck(0.006f, 0.7f);
    t.level = 0.4f;
    return Instrument(t);
}

// A tune and the arpeggios get their own track, with an echo three sixteenths behind.
void EchoInto(Track& song, Track& part, const Sequencer& seq, float gain) {
    // The echo is written into `part` itself, so call this once, after its last note is drawn:
    // whatever is added to `part` later never reaches the song.
    part.Echo(3.0 * seq.stepSeconds(), 0.35f, 3);
    song.Mix(part, 0, gain);
}

}  // namespace

Track SongBook::Menu(int rate) {
    // Eight bars at 70 beats a minute last 8 * 240 / 70 = 27.4 s. The four chords run through
    // twice; tune and percussion join for the second pass.
    const Sequencer seq(rate, 70.0, 8, "Am Fmaj7 C G");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1001);
    seq.Chords(song, SoftPad(), Pattern("*---------------"), -1, 0, 7, 1.0f);
    seq.Chords(song, SubBass(), Pattern("0-------0-------"), -2, 0, 7, 0.5f);
    seq.Chords(echoed, Bell(), Pattern("0.1.2.3.4.3.2.1."), 0, 0, 7, 0.5f);
    seq.Melody(echoed, Bell(),
               Pattern("4-------2---0--- 5-------4---2--- 4-------6---7--- 6-----------1---"),
               Scale::Minor(69), 0, 4, 7, 1.0f);
    seq.Drums(song, drum, Pattern("k.......k......."), 4, 7, 0.6f);
    seq.Drums(song, drum, Pattern("..x...x...x...x."), 4, 7, 0.5f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::Game1(int rate) {
    const Sequencer seq(rate, 112.0, 16, "Dm Bb F C");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1101);
    // Four bars with a fill in the fourth, so the fills lead into bars 4 and 8, where new parts
    // enter.
    seq.Drums(song, drum,
              Pattern("K...S...K.K.S... K...S...K.K.S... K...S...K.K.S... K...S...K.S.SSTt"), 0, 15,
              1.0f);
    seq.Drums(song, drum, Pattern("h.h.h.h.h.h.h.ho"), 0, 15, 0.7f);
    seq.Chords(song, Bass(), Pattern("0.0.3.0.0.0.3.2."), -2, 0, 15, 1.0f);
    seq.Chords(song, WarmPad(), Pattern("*---------------"), -1, 4, 15, 1.0f);
    seq.Chords(echoed, Pluck(), Pattern("0.1.2.1.3.1.2.1."), 0, 4, 15, 0.8f);
    // Eight bars of tune for bars 8 to 15. A longer text would be cut off, and a shorter one would
    // start over before the loop ends.
    seq.Melody(echoed, Lead(),
               Pattern("4---4-3-2---0--- 5---4-2-0-----2- 2---4---6---4-2- 1---6-4-1-------"
                       "7---7-6-4---2--- 5---7-5-4-----2- 6---9---7-6-4-2- 6-7-6-4-1-------"),
               Scale::Minor(62), 0, 8, 15, 1.0f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::Game2(int rate) {
    const Sequencer seq(rate, 124.0, 16, "Em C G D");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1201);
    seq.Drums(song, drum, Pattern("K.....K.K......."), 0, 15, 1.0f);
    seq.Drums(song, drum, Pattern("....C.......C..."), 0, 15, 0.9f);
    seq.Drums(song, drum, Pattern("h.hhh.hhh.hhh.ho"), 0, 15, 0.6f);
    seq.Chords(song, Bass(), Pattern("0.03.00.0.03.00."), -2, 0, 15, 1.0f);
    seq.Chords(song, WarmPad(), Pattern("*-------*-------"), -1, 4, 15, 1.0f);
    seq.Chords(echoed, Pluck(), Pattern("0.2.1.2.3.2.1.2."), 0, 4, 15, 0.8f);
    seq.Melody(echoed, Lead(),
               Pattern("4-4-..4-5-4-2--- 0-2-4-5-4---2-0- 6-4-2-4-6---7-6- 3-1-3-6---5-3---"
                       "7-7-..7-6-4-2--- 5-4-2-4-7---5-4- 6-7-6-4-2---4-6- 8-7-6-3-1-------"),
               Scale::Minor(64), 0, 8, 15, 1.0f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::Game3(int rate) {
    const Sequencer seq(rate, 134.0, 16, "Cm Ab Bb G");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1301);
    seq.Drums(song, drum, Pattern("K..K..K...K..K.."), 0, 15, 1.0f);
    seq.Drums(song, drum,
              Pattern("....S.......S... ....S.......S... ....S.......S... ....S.......S.ss"), 0, 15,
              1.0f);
    seq.Drums(song, drum, Pattern("hhohhhohhhohhhoh"), 0, 15, 0.55f);
    // Each '0' is a new note and not a hold, so the bass's filter opens afresh sixteen times a
    // bar.
    seq.Chords(song, Bass(), Pattern("0000000000000000"), -2, 0, 15, 0.85f);
    seq.Chords(song, Strings(), Pattern("*-------*-------"), -1, 4, 15, 1.0f);
    seq.Chords(song, Stab(), Pattern("*..*..*........."), -1, 8, 15, 1.0f);
    // Letters go on past 9: 'b' is degree 11, 60 + 12 + 7 = 79. Over the G bars the tune avoids
    // degree 6, a B flat that would rub against the chord's B natural.
    seq.Melody(echoed, Lead(),
               Pattern("4---2-0-4-----7- 5---4-2-0-----5- 6---5-4-3-----1- 4-4-3-1-4-------"
                       "7-7-9-7-6-4-2-4- 7-7-9-a-9-7-5--- 8-8-a-8-6-5-3-5- b---a---8---b---"),
               Scale::Minor(60), 0, 8, 15, 1.0f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::Game4(int rate) {
    const Sequencer seq(rate, 146.0, 16, "F#m D E C#");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1401);
    seq.Drums(song, drum, Pattern("K.KK..K.K.KK..K."), 0, 15, 1.0f);
    seq.Drums(song, drum,
              Pattern("....S.......S... ....S.......S... ....S.......S... ....S...S.S.SSSS"), 0, 15,
              1.0f);
    seq.Drums(song, drum, Pattern("hhhohhhohhhohhho"), 0, 15, 0.55f);
    // Toms sound only in every fourth bar, on steps the snare fill above also uses, which is why
    // they need a pattern of their own.
    seq.Drums(song, drum,
              Pattern("................ ................ ................ ........T.T.tttt"), 0, 15,
              0.8f);
    seq.Chords(song, Bass(), Pattern("0030003000300030"), -2, 0, 15, 0.85f);
    seq.Chords(song, DarkPad(), Pattern("*---------------"), 0, 0, 15, 1.0f);
    seq.Chords(echoed, Pluck(), Pattern("0121312101213121"), 0, 4, 15, 0.6f);
    // The C# bars leave out degree 6, an E natural that would clash with the chord's E sharp.
    seq.Melody(echoed, Lead(),
               Pattern("7-7-4-2-4-7-9-7- 5-5-2-0-2-5-7-5- 6-6-3-1-3-6-8-6- 4---b-a-8-----4-"
                       "7-------9---7--- a-------9---7--- 8-------6---8--- b-----------a-8-"),
               Scale::Minor(66), 0, 8, 15, 1.0f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::GameBoss(int rate) {
    const Sequencer seq(rate, 150.0, 16, "E5 F5 E5 Bb5 E5 F5 G5 F5");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    // The stabs get a track of their own because saturation acts on the whole track: run on
    // `song`, it would distort drums and bass too.
    Track heavy = seq.NewTrack();
    Drum drum(1501);
    seq.Drums(song, drum, Pattern("K.KKK.KKK.KKK.KK"), 0, 15, 0.9f);
    seq.Drums(song, drum, Pattern("....S.......S..."), 0, 15, 1.0f);
    seq.Drums(song, drum, Pattern("h.h.h.h.h.h.h.h."), 0, 15, 0.5f);
    // An eight-bar pattern, so the tom fill falls in bars 7 and 15, counting from 0: just before
    // the tune enters and before the loop restarts.
    seq.Drums(song, drum,
              Pattern("................ ................ ................ ................"
                      "................ ................ ................ ....T.T.t.t.tttt"),
              0, 15, 0.8f);
    seq.Chords(song, Bass(), Pattern("0-000-000-000-00"), -2, 0, 15, 0.9f);
    // Power chords driven hard, like an overdriven guitar.
    seq.Chords(heavy, Stab(), Pattern("*-.*-.*-*-.*-.*-"), -1, 0, 15, 1.0f);
    heavy.Saturate(3.0f);
    // Mixed in low after the drive, and straight into the song, so these chords get no echo.
    song.Mix(heavy, 0, 0.25f);
    seq.Chords(song, DarkPad(), Pattern("*---------------"), 0, 0, 15, 1.0f);
    seq.Melody(echoed, Lead(),
               Pattern("7-------6---5--- 8-------5---1--- 7-------b---a--- 8-----------5---"
                       "7---7-8-7---4--- 8---8-9-8---5--- 9---b---9---6--- 8-------------1-"),
               Scale::Phrygian(64), 0, 8, 15, 1.0f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

Track SongBook::Ending(int rate) {
    const Sequencer seq(rate, 92.0, 12, "C G Am F");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1601);
    seq.Drums(song, drum, Pattern("K.......K......."), 0, 11, 0.8f);
    seq.Drums(song, drum, Pattern("........S......."), 4, 11, 0.7f);
    seq.Drums(song, drum, Pattern("..x...x...x...x."), 4, 11, 0.5f);
    seq.Chords(song, SubBass(), Pattern("0-------0---2---"), -2, 0, 11, 0.55f);
    seq.Chords(song, WarmPad(), Pattern("*---------------"), -1, 0, 11, 1.0f);
    seq.Chords(echoed, Bell(), Pattern("0.1.2.3.4.3.2.1."), 0, 0, 11, 0.45f);
    // Strings is levelled as a backing voice at 0.08; the gain of 1.6 lifts it to 0.128, nearer
    // Lead's 0.16, so that it can carry the tune.
    seq.Melody(echoed, Strings(),
               Pattern("2---4---7-----6- 6---4-----1-2--- 0---2---5-----4- 3---5---7---5-4-"
                       "7---9---7-----6- 6---4---8-----7- 7---5---9-----8- 5---3---2-----1-"),
               Scale::Major(72), 0, 4, 11, 1.6f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

// Under the cut-scenes' talk: a slow heartbeat, strings that swell and never settle, and every
// fourth bar a dominant that drags the tune back down into the minor. The tune and the
// ostinato come in halfway, so the tension climbs to the loop's end and breathes out at its
// start.
Track SongBook::Cinematic(int rate) {
    // Eight chords for eight bars, 30 s at 64 beats a minute, so the progression runs just once
    // per loop.
    const Sequencer seq(rate, 64.0, 8, "Dm Bb Gm A Dm Eb Bb A");
    Track song = seq.NewTrack();
    Track echoed = seq.NewTrack();
    Drum drum(1701);
    seq.Drums(song, drum, Pattern("k..k....k..k...."), 0, 7, 0.9f);
    // These are the same steps as the soft kick above; change both together or the heartbeat
    // splits.
    seq.Chords(song, Pulse(), Pattern("0..0....0..0...."), -2, 0, 7, 1.0f);
    seq.Chords(song, SlowStrings(), Pattern("*---------------"), -1, 0, 7, 1.0f);
    seq.Chords(song, SlowStrings(), Pattern("2---------------"), 1, 2, 7, 0.45f);
    seq.Chords(echoed, Bell(), Pattern("........2......."), 1, 0, 7, 0.3f);
    seq.Chords(song, LowStrings(), Pattern("0.0.0.0.0.0.0.0."), -2, 4, 7, 0.8f);
    // The tune enters on the fifth chord, Dm. Over Eb it uses only B flat and G, since the scale's
    // own second is E natural; over A it keeps clear of the scale's C natural, which would fight
    // the chord's C sharp.
    seq.Melody(echoed, SlowStrings(),
               Pattern("4-------3---2--- 5-------3------- 2-------4---5--- 4-----------1---"),
               Scale::Minor(62), 0, 4, 7, 1.6f);
    EchoInto(song, echoed, seq, 1.0f);
    return song;
}

}  // namespace synth
