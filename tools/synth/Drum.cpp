/*
 * Builds each drum sound by adding short layers into the track: swept sines from Body() and
 * filtered noise from Hiss(). Hit() picks the layers and scales their gain by velocity. Every
 * Hiss() call draws on the shared noise_, so adding, removing or reordering hits changes the noise
 * of those that follow.
 */
#include "tools/synth/Drum.h"

#include <cmath>

#include "tools/synth/Oscillator.h"
#include "tools/synth/Track.h"

namespace synth {

namespace {

// The natural logarithm of 1000, the amplitude ratio of 60 dB.
constexpr double kSixtyDb = 6.907755;

}  // namespace

void Drum::Body(Track& track, int64_t begin, double seconds, double fromHz, double toHz,
                double sweep, double decay, float gain) {
    const int rate = track.sampleRate();
    const auto count = static_cast<int64_t>(seconds * rate);
    Oscillator osc(Wave::Sine, rate);
    // Both the pitch's fall and the loudness's are exponential: one multiplication a sample.
    const double sweepStep = std::exp(-1.0 / (sweep * rate));
    // After decay seconds these steps multiply to 1/1000, whatever the sample rate.
    const double decayStep = std::exp(-kSixtyDb / (decay * rate));
    // A 1.5 ms ramp up from zero, about 66 samples at 44100 Hz.
    const double attackSamples = 0.0015 * rate;
    double bend = 1.0;
    double level = gain;
    for (int64_t i = 0; i < count; ++i) {
        // bend runs from 1 toward 0 and is down to about 0.37 after sweep seconds, so the kick,
        // falling from 160 to 48 Hz, is then near 89 Hz.
        osc.SetFrequency(toHz + (fromHz - toHz) * bend);
        const double attack = std::fmin(1.0, static_cast<double>(i) / attackSamples);
        track.Add(begin + i, static_cast<float>(level * attack) * osc.Next());
        bend *= sweepStep;
        level *= decayStep;
    }
}

void Drum::Hiss(Track& track, int64_t begin, double seconds, FilterMode mode, double hz, double q,
                double decay, float gain) {
    const int rate = track.sampleRate();
    // The filter is new for each call, so no ringing carries over from an earlier hit, while the
    // noise continues where it stopped.
    Filter filter(mode, rate);
    filter.Set(hz, q);
    const auto count = static_cast<int64_t>(seconds * rate);
    const double decayStep = std::exp(-kSixtyDb / (decay * rate));
    const double attackSamples = 0.001 * rate;
    double level = gain;
    for (int64_t i = 0; i < count; ++i) {
        const double attack = std::fmin(1.0, static_cast<double>(i) / attackSamples);
        track.Add(begin + i, static_cast<float>(level * attack) * filter.Process(noise_.Next()));
        level *= decayStep;
    }
}

void Drum::Hit(Track& track, double start, DrumSound sound, float velocity) {
    const int64_t at = track.IndexAt(start);
    constexpr FilterMode band = FilterMode::BandPass;
    constexpr FilterMode high = FilterMode::HighPass;
    // In each layer the length is no shorter than the decay, so the sound has dropped by 60 dB
    // before it is cut off. Keep that when tuning, or the cut may click.
    switch (sound) {
        case DrumSound::Kick:
            Body(track, at, 0.45, 160.0, 48.0, 0.035, 0.42, 0.75f * velocity);
            Hiss(track, at, 0.02, band, 3000.0, 0.8, 0.015, 0.25f * velocity);
            break;
        case DrumSound::Snare:
            Body(track, at, 0.2, 260.0, 185.0, 0.02, 0.16, 0.35f * velocity);
            Hiss(track, at, 0.3, band, 2600.0, 0.6, 0.24, 0.55f * velocity);
            break;
        case DrumSound::Clap:
            // A clap is several hands a few milliseconds apart.
            for (int k = 0; k < 3; ++k)
                Hiss(track, at + track.IndexAt(0.009 * k), 0.03, band, 1400.0, 1.2, 0.03,
                     0.45f * velocity);
            // The longer tail enters 27 ms in, one more 9 ms step after the bursts at 0, 9 and 18
            // ms.
            Hiss(track, at + track.IndexAt(0.027), 0.25, band, 1300.0, 1.0, 0.2, 0.4f * velocity);
            break;
        case DrumSound::ClosedHat:
            Hiss(track, at, 0.06, high, 7000.0, 0.7, 0.045, 0.3f * velocity);
            break;
        case DrumSound::OpenHat:
            Hiss(track, at, 0.35, high, 6500.0, 0.7, 0.3, 0.25f * velocity);
            break;
        case DrumSound::HighTom:
            Body(track, at, 0.4, 260.0, 170.0, 0.06, 0.35, 0.6f * velocity);
            break;
        case DrumSound::LowTom:
            Body(track, at, 0.5, 170.0, 95.0, 0.07, 0.45, 0.7f * velocity);
            break;
        case DrumSound::Shaker:
            Hiss(track, at, 0.07, band, 6000.0, 1.5, 0.05, 0.25f * velocity);
            break;
    }
}

}  // namespace synth
