#pragma once

#include <string_view>
#include <vector>

#include "tools/synth/Chord.h"

namespace synth {

class Drum;
class Instrument;
class Pattern;
class Scale;
class Track;

// Lays the parts of a song onto looping tracks: a tempo, a number of 4/4 bars of sixteenth
// steps, and a chord progression of one chord a bar that repeats through the song. Parts are
// placed on a range of bars, so a song can build up (bass first, then the tune); a part's
// pattern starts with its first bar and repeats to its last. A character a part's alphabet
// lacks throws std::invalid_argument: the songs are hand-written tables, and a typo must
// stop the build.
class Sequencer {
public:
    static constexpr int kStepsPerBar = 16;

    // `progression` names one chord a bar ("Am F C G"); throws on a chord it cannot read.
    Sequencer(int sampleRate, double bpm, int bars, std::string_view progression);

    int bars() const { return bars_; }
    double seconds() const;
    double stepSeconds() const { return stepSeconds_; }
    // An empty looping track exactly one pass of the song long.
    Track NewTrack() const;
    const Chord& ChordOf(int bar) const;

    // Drum letters: K kick, k soft kick, S snare, s ghost snare, C clap, h closed hat,
    // o open hat, T high tom, t low tom, x shaker.
    void Drums(Track& track, Drum& drum, const Pattern& part, int fromBar, int toBar,
               float gain) const;
    // Digits are tones of the bar's chord (0 root, 1 third, 2 fifth, ...) `octave` octaves
    // from its own; '*' sounds the whole chord.
    void Chords(Track& track, const Instrument& voice, const Pattern& part, int octave, int fromBar,
                int toBar, float gain) const;
    // Digits and then letters ('a' is 10) are degrees of the scale, counted from `lowest`,
    // so "0" is degree `lowest`.
    void Melody(Track& track, const Instrument& voice, const Pattern& part, const Scale& scale,
                int lowest, int fromBar, int toBar, float gain) const;

private:
    double StepTime(int step) const { return step * stepSeconds_; }
    // Downbeats a little louder than the steps between them, as a player would.
    static float Accent(int step);
    template <typename Play>
    void EachNote(const Pattern& part, int fromBar, int toBar, Play play) const;

    int rate_;
    int bars_;
    double stepSeconds_;
    std::vector<Chord> progression_;
};

}  // namespace synth
