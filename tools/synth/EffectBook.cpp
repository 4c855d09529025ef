#include "tools/synth/EffectBook.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

namespace synth {

namespace {

// An exponential glide from `from` to `to` as `u` goes from 0 to 1: pitch and cutoff sweeps
// sound even when they move by equal ratios, not equal steps.
double Glide(double from, double to, double u) {
    return from * std::pow(to / from, std::clamp(u, 0.0, 1.0));
}

// A pitched tone gliding from `fromHz` to `toHz` over `glide` seconds, shaped by `env`.
void Tone(Track& track, double start, Wave wave, double fromHz, double toHz, double glide,
          const Envelope& env, float gain) {
    const int rate = track.sampleRate();
    Oscillator osc(wave, rate);
    const int64_t begin = track.IndexAt(start);
    const auto count = static_cast<int64_t>(env.Length(0.0) * rate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        osc.SetFrequency(Glide(fromHz, toHz, t / glide));
        track.Add(begin + i, osc.Next() * env.At(t, 0.0) * gain);
    }
}

// Noise through a filter whose cutoff glides from `fromHz` to `toHz` over the sound.
void Hiss(Track& track, Noise& noise, double start, FilterMode mode, double fromHz, double toHz,
          double q, const Envelope& env, float gain) {
    const int rate = track.sampleRate();
    Filter filter(mode, rate);
    const int64_t begin = track.IndexAt(start);
    const double length = env.Length(0.0);
    const auto count = static_cast<int64_t>(length * rate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        filter.Set(Glide(fromHz, toHz, t / length), q);
        track.Add(begin + i, filter.Process(noise.Next()) * env.At(t, 0.0) * gain);
    }
}

// Air pushed aside: a band of noise whose centre climbs from `fromHz` to `peakHz` and falls
// to `toHz`, loudest at the top of its climb, `peakAt` of the way through.
void Whoosh(Track& track, Noise& noise, double start, double length, double fromHz, double peakHz,
            double toHz, double q, double peakAt, float gain) {
    const int rate = track.sampleRate();
    Filter filter(FilterMode::BandPass, rate);
    const int64_t begin = track.IndexAt(start);
    const auto count = static_cast<int64_t>(length * rate);
    for (int64_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const bool rising = u < peakAt;
        const double part = rising ? u / peakAt : (u - peakAt) / (1.0 - peakAt);
        filter.Set(rising ? Glide(fromHz, peakHz, part) : Glide(peakHz, toHz, part), q);
        // A smooth swell in and out, without corners that would click.
        const double swell = rising ? std::sin(0.5 * std::numbers::pi * part)
                                    : std::cos(0.5 * std::numbers::pi * part);
        track.Add(begin + i,
                  filter.Process(noise.Next()) * static_cast<float>(swell * swell) * gain);
    }
}

// Struck steel: partials at the unevenly spaced ratios of a bar or blade, the high ones
// dying first.
void Ring(Track& track, double start, double baseHz, float decay, float gain) {
    constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
    constexpr float kLevels[] = {1.0f, 0.6f, 0.35f, 0.2f};
    for (size_t p = 0; p < std::size(kRatios); ++p) {
        const float partDecay = decay / (1.0f + 0.6f * static_cast<float>(p));
        Tone(track, start, Wave::Sine, baseHz * kRatios[p], baseHz * kRatios[p], 1.0,
             Envelope::Struck(0.001f, partDecay), gain * kLevels[p]);
    }
}

// A short grunt: a buzzing tone through two vowel formants.
void Grunt(Track& track, double start, double fromHz, double toHz, const Envelope& env,
           float gain) {
    const int rate = track.sampleRate();
    Oscillator osc(Wave::Saw, rate);
    Filter low(FilterMode::BandPass, rate);
    Filter high(FilterMode::BandPass, rate);
    low.Set(650.0, 4.0);
    high.Set(1100.0, 5.0);
    const int64_t begin = track.IndexAt(start);
    const double length = env.Length(0.0);
    const auto count = static_cast<int64_t>(length * rate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        osc.SetFrequency(Glide(fromHz, toHz, t / length));
        const float v = osc.Next();
        track.Add(begin + i, (low.Process(v) + 0.6f * high.Process(v)) * env.At(t, 0.0) * gain);
    }
}

// A throat that has stopped being a person's: a buzzing voice with a rattle an octave under
// it and breath through it, shaped by vowel formants that open from "oo" to "ah" as it swells
// and close again as it sags. The pitch climbs from `fromHz` to `peakHz` a third of the way
// in and sinks to `toHz`, never steady: slow drifts and a ragged quiver ride on it.
void Moan(Track& track, Noise& noise, double start, double length, double fromHz, double peakHz,
          double toHz, float gain) {
    const int rate = track.sampleRate();
    Oscillator buzz(Wave::Saw, rate);
    Oscillator rattle(Wave::Square, rate, 0.25);
    Filter low(FilterMode::BandPass, rate);
    Filter mid(FilterMode::BandPass, rate);
    Filter high(FilterMode::BandPass, rate);
    high.Set(2500.0, 8.0);
    const int64_t begin = track.IndexAt(start);
    // The formants ring on a little after the breath has gone.
    const auto count = static_cast<int64_t>((length + 0.08) * rate);
    constexpr double kTau = 2.0 * std::numbers::pi;
    constexpr int kJitterSamples = 32;
    float jitter = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = std::min(t / length, 1.0);
        const double contour = u < 1.0 / 3.0 ? Glide(fromHz, peakHz, 3.0 * u)
                                             : Glide(peakHz, toHz, 1.5 * (u - 1.0 / 3.0));
        const double drift = 1.0 + 0.05 * std::sin(kTau * 0.45 * t + 1.3) +
                             0.018 * std::sin(kTau * 1.9 * t + 0.4) +
                             0.01 * std::sin(kTau * 4.3 * t + 2.1);
        if (i % kJitterSamples == 0) jitter = 0.8f * jitter + 0.2f * noise.Next();
        const double hz = contour * drift * (1.0 + 0.04 * jitter);
        buzz.SetFrequency(hz);
        rattle.SetFrequency(0.5 * hz);
        // Swells in over the first quarter, holds, and sinks away to nothing.
        double swell = 0.0;
        if (u < 0.25) {
            swell = std::sin(0.5 * std::numbers::pi * u / 0.25);
            swell *= swell;
        } else if (u < 1.0) {
            swell = 0.5 + 0.5 * std::cos(std::numbers::pi * std::pow((u - 0.25) / 0.75, 2.5));
        }
        const double shudder = 1.0 + 0.18 * std::sin(kTau * 6.3 * t);
        const double open = std::sin(std::numbers::pi * u);
        low.Set(Glide(320.0, 720.0, open), 5.0);
        mid.Set(Glide(800.0, 1150.0, open), 6.0);
        const auto voice = static_cast<float>(swell * shudder);
        const float source = (buzz.Next() + 0.45f * rattle.Next()) * voice +
                             0.7f * noise.Next() * static_cast<float>(swell);
        const float v =
            low.Process(source) + 0.45f * mid.Process(source) + 0.12f * high.Process(source);
        track.Add(begin + i, v * gain);
    }
}

// The breath drawn in again through a throat half shut: a hiss that creaks as it goes.
void Inhale(Track& track, Noise& noise, double start, double length, float gain) {
    const int rate = track.sampleRate();
    Filter band(FilterMode::BandPass, rate);
    Filter dark(FilterMode::LowPass, rate);
    dark.Set(2400.0);
    const int64_t begin = track.IndexAt(start);
    const auto count = static_cast<int64_t>(length * rate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = t / length;
        band.Set(Glide(900.0, 1600.0, u), 2.0);
        const double level = std::sin(std::numbers::pi * u);
        const double creak = 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 38.0 * t);
        const float v = dark.Process(band.Process(noise.Next()));
        track.Add(begin + i, v * static_cast<float>(level * level * creak) * gain);
    }
}

// The crunch of a body blow: overdrive, then (with `levels` above 0) coarse steps that add
// a gritty edge.
void Grit(Track& track, float drive, int levels) {
    track.Saturate(drive);
    if (levels <= 0) return;
    const float steps = static_cast<float>(levels);
    for (size_t i = 0; i < track.size(); ++i)
        track[i] = std::round(track[i] * steps) / steps;
}

// Every effect ends in silence, however its last layer was cut.
Track& Finish(Track& track) {
    const size_t fade = std::min(track.size(), static_cast<size_t>(track.sampleRate() / 100));
    for (size_t i = 0; i < fade; ++i)
        track[track.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return track;
}

Envelope Hit(float decay) {
    return Envelope::Struck(0.001f, decay);
}

}  // namespace

Track EffectBook::Button(int rate) {
    Track t(rate, 0.09);
    Noise noise(11);
    Tone(t, 0.0, Wave::Sine, 2100.0, 1500.0, 0.03, Hit(0.05f), 0.6f);
    Tone(t, 0.0, Wave::Square, 1050.0, 1050.0, 1.0, Hit(0.025f), 0.1f);
    Hiss(t, noise, 0.0, FilterMode::HighPass, 4000.0, 4000.0, 0.7, Hit(0.008f), 0.3f);
    return Finish(t);
}

Track EffectBook::SwordSwing(int rate) {
    Track t(rate, 0.34);
    Noise noise(21);
    Whoosh(t, noise, 0.0, 0.32, 600.0, 3200.0, 1200.0, 1.8, 0.35, 1.0f);
    Whoosh(t, noise, 0.01, 0.3, 2000.0, 6000.0, 3000.0, 2.5, 0.4, 0.4f);
    return Finish(t);
}

Track EffectBook::TorvaneSP1(int rate) {
    Track t(rate, 0.9);
    Noise noise(31);
    Whoosh(t, noise, 0.0, 0.85, 300.0, 4500.0, 1500.0, 1.5, 0.55, 1.0f);
    const Envelope swell(0.25f, 0.9f, 0.0f, 0.9f);
    Tone(t, 0.0, Wave::Triangle, 220.0, 880.0, 0.6, swell, 0.3f);
    Tone(t, 0.0, Wave::Sine, 440.0, 1760.0, 0.6, swell, 0.15f);
    t.Echo(0.07, 0.35f, 3);
    return Finish(t);
}

Track EffectBook::TorvaneSP3(int rate) {
    Track t(rate, 1.2);
    Noise noise(41);
    Tone(t, 0.0, Wave::Sine, 110.0, 38.0, 0.35, Hit(1.0f), 0.9f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 6000.0, 300.0, 0.9, Envelope::Struck(0.002f, 0.9f),
         0.7f);
    Tone(t, 0.0, Wave::Square, 1200.0, 150.0, 0.4, Hit(0.45f), 0.12f);
    Whoosh(t, noise, 0.0, 0.5, 4000.0, 2500.0, 500.0, 1.5, 0.1, 0.5f);
    Grit(t, 1.5f, 0);
    return Finish(t);
}

Track EffectBook::ZombieHit1(int rate) {
    Track t(rate, 0.4);
    Noise noise(51);
    Tone(t, 0.0, Wave::Sine, 120.0, 55.0, 0.06, Hit(0.3f), 0.6f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 2500.0, 600.0, 0.8, Hit(0.18f), 0.8f);
    Hiss(t, noise, 0.0, FilterMode::BandPass, 900.0, 500.0, 3.0, Hit(0.12f), 0.7f);
    Grit(t, 3.0f, 48);
    return Finish(t);
}

Track EffectBook::ZombieHit2(int rate) {
    Track t(rate, 0.42);
    Noise noise(52);
    Tone(t, 0.0, Wave::Sine, 95.0, 45.0, 0.07, Hit(0.28f), 0.6f);
    Tone(t, 0.035, Wave::Sine, 80.0, 40.0, 0.07, Hit(0.2f), 0.3f);
    Hiss(t, noise, 0.0, FilterMode::BandPass, 1400.0, 700.0, 2.0, Hit(0.16f), 0.9f);
    Hiss(t, noise, 0.035, FilterMode::LowPass, 2000.0, 500.0, 0.8, Hit(0.12f), 0.5f);
    Grit(t, 4.0f, 32);
    return Finish(t);
}

Track EffectBook::ZombieHit3(int rate) {
    Track t(rate, 0.5);
    Noise noise(53);
    Tone(t, 0.0, Wave::Sine, 80.0, 38.0, 0.08, Hit(0.4f), 0.6f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 1800.0, 350.0, 0.8, Hit(0.3f), 0.8f);
    Tone(t, 0.0, Wave::Saw, 140.0, 90.0, 0.2, Hit(0.2f), 0.35f);
    Grit(t, 5.0f, 24);
    return Finish(t);
}

Track EffectBook::Kick1(int rate) {
    Track t(rate, 0.3);
    Noise noise(61);
    Whoosh(t, noise, 0.0, 0.12, 800.0, 2500.0, 1200.0, 1.5, 0.5, 0.35f);
    Tone(t, 0.08, Wave::Sine, 150.0, 60.0, 0.04, Hit(0.22f), 0.7f);
    Hiss(t, noise, 0.08, FilterMode::LowPass, 2500.0, 600.0, 0.8, Hit(0.06f), 0.5f);
    Hiss(t, noise, 0.08, FilterMode::BandPass, 1200.0, 1200.0, 1.2, Hit(0.05f), 0.4f);
    Grit(t, 2.0f, 64);
    return Finish(t);
}

Track EffectBook::Kick2(int rate) {
    Track t(rate, 0.36);
    Noise noise(62);
    Whoosh(t, noise, 0.0, 0.14, 500.0, 2000.0, 900.0, 1.3, 0.5, 0.35f);
    Tone(t, 0.1, Wave::Sine, 130.0, 50.0, 0.05, Hit(0.26f), 0.75f);
    Hiss(t, noise, 0.1, FilterMode::BandPass, 1000.0, 1000.0, 1.2, Hit(0.06f), 0.45f);
    Hiss(t, noise, 0.1, FilterMode::LowPass, 2000.0, 400.0, 0.8, Hit(0.08f), 0.5f);
    Hiss(t, noise, 0.1, FilterMode::HighPass, 3000.0, 3000.0, 0.7, Hit(0.02f), 0.25f);
    Grit(t, 2.5f, 48);
    return Finish(t);
}

Track EffectBook::TorvaneHit(int rate) {
    Track t(rate, 0.45);
    Noise noise(71);
    Tone(t, 0.0, Wave::Sine, 140.0, 70.0, 0.05, Hit(0.2f), 0.7f);
    Hiss(t, noise, 0.0, FilterMode::BandPass, 1500.0, 800.0, 1.2, Hit(0.08f), 0.5f);
    Grunt(t, 0.01, 165.0, 115.0, Envelope::Struck(0.02f, 0.38f), 0.8f);
    Grit(t, 1.5f, 0);
    return Finish(t);
}

Track EffectBook::TorvaneSP1Attack1_2(int rate) {
    Track t(rate, 0.45);
    Noise noise(81);
    Hiss(t, noise, 0.0, FilterMode::HighPass, 2500.0, 2500.0, 0.7, Hit(0.09f), 0.4f);
    Ring(t, 0.0, 520.0, 0.4f, 0.35f);
    Tone(t, 0.0, Wave::Sine, 180.0, 80.0, 0.05, Hit(0.15f), 0.5f);
    return Finish(t);
}

Track EffectBook::TorvaneSP1Attack3(int rate) {
    Track t(rate, 0.8);
    Noise noise(82);
    Tone(t, 0.0, Wave::Sine, 100.0, 40.0, 0.12, Hit(0.6f), 1.0f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 5000.0, 400.0, 0.8, Hit(0.5f), 0.6f);
    Ring(t, 0.0, 390.0, 0.7f, 0.3f);
    Grit(t, 1.8f, 0);
    return Finish(t);
}

Track EffectBook::TorvaneSP2Attack(int rate) {
    Track t(rate, 0.32);
    Noise noise(91);
    Whoosh(t, noise, 0.0, 0.16, 1000.0, 5000.0, 2500.0, 2.0, 0.45, 0.6f);
    Hiss(t, noise, 0.1, FilterMode::HighPass, 3500.0, 3500.0, 0.7, Hit(0.05f), 0.5f);
    Tone(t, 0.1, Wave::Sine, 200.0, 90.0, 0.05, Hit(0.12f), 0.5f);
    return Finish(t);
}

Track EffectBook::FootStep(int rate) {
    Track t(rate, 0.14);
    Noise noise(101);
    Tone(t, 0.0, Wave::Sine, 90.0, 55.0, 0.02, Hit(0.08f), 0.3f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 1800.0, 500.0, 0.8, Hit(0.07f), 0.5f);
    // Grit under the sole.
    Hiss(t, noise, 0.004, FilterMode::BandPass, 3000.0, 2000.0, 1.0, Hit(0.04f), 0.3f);
    return Finish(t);
}

Track EffectBook::Bomb(int rate) {
    Track t(rate, 1.8);
    Noise noise(111);
    Tone(t, 0.0, Wave::Sine, 90.0, 40.0, 0.4, Hit(1.2f), 0.7f);
    Hiss(t, noise, 0.0, FilterMode::LowPass, 5000.0, 150.0, 0.8, Envelope::Struck(0.003f, 1.6f),
         1.0f);
    // Debris: short pops scattered over the first second, fading as they go.
    Noise scatter(112);
    for (int k = 0; k < 25; ++k) {
        const double at = 0.05 + 0.95 * scatter.Uniform();
        const double hz = 800.0 + 2400.0 * scatter.Uniform();
        Hiss(t, noise, at, FilterMode::BandPass, hz, hz, 2.0, Hit(0.03f),
             0.35f * static_cast<float>(1.0 - at));
    }
    Grit(t, 2.0f, 0);
    return Finish(t);
}

Track EffectBook::SlashHit(int rate) {
    Track t(rate, 0.3);
    Noise noise(121);
    Hiss(t, noise, 0.0, FilterMode::HighPass, 3000.0, 3000.0, 0.7, Hit(0.05f), 0.35f);
    Hiss(t, noise, 0.0, FilterMode::BandPass, 4000.0, 1200.0, 4.0, Hit(0.2f), 0.8f);
    Tone(t, 0.0, Wave::Sine, 250.0, 110.0, 0.05, Hit(0.1f), 0.4f);
    return Finish(t);
}

Track EffectBook::GetPotion(int rate) {
    Track t(rate, 0.9);
    // C, E, G and C an octave up, the sound of something good.
    double at = 0.0;
    for (double hz : {1046.5, 1318.5, 1568.0, 2093.0}) {
        Tone(t, at, Wave::Sine, hz, hz, 1.0, Hit(0.5f), 0.5f);
        Tone(t, at, Wave::Sine, 2.0 * hz, 2.0 * hz, 1.0, Hit(0.25f), 0.2f);
        Tone(t, at, Wave::Sine, 3.0 * hz, 3.0 * hz, 1.0, Hit(0.12f), 0.07f);
        at += 0.07;
    }
    t.Echo(0.11, 0.3f, 2);
    return Finish(t);
}

Track EffectBook::ZombieGroan(int rate) {
    // On a looping track, so that a loop of it joins itself; it starts and ends close to
    // silence, so that played once it comes and goes as cleanly.
    Track t(rate, 3.6, true);
    Noise noise(131);
    Moan(t, noise, 0.04, 2.7, 70.0, 105.0, 58.0, 1.0f);
    Inhale(t, noise, 2.8, 0.7, 0.35f);
    Grit(t, 1.4f, 0);
    return t;
}

}  // namespace synth
