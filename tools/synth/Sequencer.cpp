/*
 * Turns text patterns into timed notes on a track. The constructor fixes the tempo and splits the
 * progression; Drums, Chords and Melody then each hand a callback to EachNote, which walks the
 * steps of a bar range and calls it for each note character. The callback decodes the character,
 * works out pitch or drum and loudness, and passes the note on to be drawn. No playing position is
 * kept between calls, so each part is placed by its bar range alone.
 */
#include "tools/synth/Sequencer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/synth/Drum.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Pattern.h"
#include "tools/synth/Scale.h"
#include "tools/synth/Track.h"

namespace synth {

namespace {

DrumSound DrumOf(char c, float& velocity) {
    velocity = 1.0f;
    switch (c) {
        case 'k':
            velocity = 0.55f;
            return DrumSound::Kick;
        case 'S':
            return DrumSound::Snare;
        case 's':
            velocity = 0.35f;
            return DrumSound::Snare;
        case 'C':
            return DrumSound::Clap;
        case 'h':
            return DrumSound::ClosedHat;
        case 'o':
            return DrumSound::OpenHat;
        case 'T':
            return DrumSound::HighTom;
        case 't':
            return DrumSound::LowTom;
        case 'x':
            return DrumSound::Shaker;
        case 'K':
            return DrumSound::Kick;
        default:
            throw std::invalid_argument(std::string("unknown drum '") + c + "'");
    }
}

// '0'-'9' then 'a'-'z' for 10 and up.
int DigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    throw std::invalid_argument(std::string("unknown note '") + c + "'");
}

}  // namespace

Sequencer::Sequencer(int sampleRate, double bpm, int bars, std::string_view progression)
    : rate_(sampleRate), bars_(std::max(1, bars)), stepSeconds_(60.0 / bpm / 4.0) {
    // Repeated spaces give empty names, which are skipped. The last name has no space after it, so
    // the whole remainder is taken.
    while (!progression.empty()) {
        const size_t space = progression.find(' ');
        const std::string_view name = progression.substr(0, space);
        if (!name.empty()) progression_.push_back(Chord::Named(name));
        progression.remove_prefix(space == std::string_view::npos ? progression.size() : space + 1);
    }
    // ChordOf takes the bar modulo this list's size, which therefore must never be zero.
    if (progression_.empty()) progression_.push_back(Chord::Named("C"));
}

double Sequencer::seconds() const {
    return StepTime(bars_ * kStepsPerBar);
}

Track Sequencer::NewTrack() const {
    return Track(rate_, seconds(), true);
}

const Chord& Sequencer::ChordOf(int bar) const {
    return progression_[static_cast<size_t>(bar) % progression_.size()];
}

float Sequencer::Accent(int step) {
    if (step % 16 == 0) return 1.0f;
    if (step % 4 == 0) return 0.9f;
    return 0.78f;
}

template <typename Play>
void Sequencer::EachNote(const Pattern& part, int fromBar, int toBar, Play play) const {
    // `toBar` is inclusive, and the range is cut to the song: bars 4 to 7 are steps 64 to 127.
    const int first = std::max(0, fromBar) * kStepsPerBar;
    const int end = std::min(bars_, toBar + 1) * kStepsPerBar;
    for (int step = first; step < end; ++step) {
        // The pattern is read from the part's first step, while the callback gets the song's step,
        // from which chord and start time follow.
        const char c = part.At(step - first);
        if (c == '.' || c == '-') continue;
        play(step, c, part.Held(step - first));
    }
}

void Sequencer::Drums(Track& track, Drum& drum, const Pattern& part, int fromBar, int toBar,
                      float gain) const {
    EachNote(part, fromBar, toBar, [&](int step, char c, int) {
        float velocity = 1.0f;
        const DrumSound sound = DrumOf(c, velocity);
        drum.Hit(track, StepTime(step), sound, velocity * gain);
    });
}

void Sequencer::Chords(Track& track, const Instrument& voice, const Pattern& part, int octave,
                       int fromBar, int toBar, float gain) const {
    EachNote(part, fromBar, toBar, [&](int step, char c, int held) {
        // The chord is picked where the note starts, so a note held over a bar line keeps the old
        // bar's chord.
        const Chord& chord = ChordOf(step / kStepsPerBar);
        const double start = StepTime(step);
        const double length = StepTime(held);
        const float velocity = gain * Accent(step);
        if (c == '*') {
            for (int t = 0; t < chord.size(); ++t)
                voice.Play(track, start, length, chord.Tone(t) + 12 * octave, velocity);
            return;
        }
        voice.Play(track, start, length, chord.Tone(DigitOf(c)) + 12 * octave, velocity);
    });
}

void Sequencer::Melody(Track& track, const Instrument& voice, const Pattern& part,
                       const Scale& scale, int lowest, int fromBar, int toBar, float gain) const {
    EachNote(part, fromBar, toBar, [&](int step, char c, int held) {
        // With `lowest` 0 in a minor scale on 69, '4' is 69 + 7 = 76.
        voice.Play(track, StepTime(step), StepTime(held), scale.Note(lowest + DigitOf(c)),
                   gain * Accent(step));
    });
}

}  // namespace synth
