#pragma once

#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"

namespace synth {

class Track;

// A pitched voice of the music: one or two oscillators, a filter that can open with the
// envelope (the "pluck" of a synth bass), vibrato, and a loudness envelope.
class Instrument {
public:
    struct Tone {
        Wave wave = Wave::Saw;
        // A second oscillator, `secondRatio` times the pitch and `detuneCents` off it; at
        // level 0 it is left out.
        Wave second = Wave::Saw;
        float secondLevel = 0.0f;
        float secondRatio = 1.0f;
        float detuneCents = 0.0f;
        Envelope envelope{0.005f, 0.4f, 0.6f, 0.2f};
        // Low-pass cutoff in Hz (0: no filter), and how far above it the filter opens at the
        // envelope's peak.
        float cutoff = 0.0f;
        float cutoffSweep = 0.0f;
        float resonance = 0.707f;
        float vibratoHz = 0.0f;
        float vibratoCents = 0.0f;
        float level = 0.3f;
    };

    explicit Instrument(const Tone& tone) : tone_(tone) {}

    // Draws one note into the track: MIDI note `midi`, starting at `start` seconds and held
    // for `held` seconds, then left to ring out by its envelope's release.
    void Play(Track& track, double start, double held, int midi, float velocity) const;

    static double Frequency(int midi);

private:
    Tone tone_;
};

}  // namespace synth
