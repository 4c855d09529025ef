#include "tools/synth/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Filter.h"
#include "tools/synth/Track.h"

namespace synth {

namespace {

constexpr int kControlSamples = 16;

}  // namespace

double Instrument::Frequency(int midi) {
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

void Instrument::Play(Track& track, double start, double held, int midi, float velocity) const {
    const int rate = track.sampleRate();
    const double hz = Frequency(midi);
    const double secondHz = hz * tone_.secondRatio * std::exp2(tone_.detuneCents / 1200.0);
    Oscillator first(tone_.wave, rate);
    // A quarter cycle apart, so that two like oscillators do not start out cancelling or
    // doubling each other.
    Oscillator second(tone_.second, rate, 0.25);
    Filter filter(FilterMode::LowPass, rate);
    const bool filtered = tone_.cutoff > 0.0f;
    const bool sweeping = filtered && tone_.cutoffSweep != 0.0f;
    if (filtered) filter.Set(tone_.cutoff, tone_.resonance);
    first.SetFrequency(hz);
    second.SetFrequency(secondHz);

    const int64_t begin = track.IndexAt(start);
    const auto count = static_cast<int64_t>(tone_.envelope.Length(held) * rate);
    const float gain = tone_.level * velocity;
    // Loudness, vibrato and filter move at a control rate, the envelope drawn straight
    // between control points: far cheaper than every sample, and just as smooth to the ear.
    for (int64_t block = 0; block < count; block += kControlSamples) {
        const double t = static_cast<double>(block) / rate;
        const float env = tone_.envelope.At(t, held);
        const float nextEnv =
            tone_.envelope.At(static_cast<double>(block + kControlSamples) / rate, held);
        if (tone_.vibratoCents > 0.0f) {
            // The vibrato fades in, as a held note's would.
            const double depth = tone_.vibratoCents * std::fmin(1.0, t / 0.3);
            const double bend =
                std::exp2(depth * std::sin(2.0 * std::numbers::pi * tone_.vibratoHz * t) / 1200.0);
            first.SetFrequency(hz * bend);
            second.SetFrequency(secondHz * bend);
        }
        if (sweeping) filter.Set(tone_.cutoff + tone_.cutoffSweep * env, tone_.resonance);
        const int64_t end = std::min(count, block + kControlSamples);
        for (int64_t i = block; i < end; ++i) {
            const float u = static_cast<float>(i - block) / kControlSamples;
            float v = first.Next();
            if (tone_.secondLevel > 0.0f) v += tone_.secondLevel * second.Next();
            if (filtered) v = filter.Process(v);
            track.Add(begin + i, v * (env + (nextEnv - env) * u) * gain);
        }
    }
}

}  // namespace synth
