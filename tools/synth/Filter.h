#pragma once

namespace synth {

enum class FilterMode { LowPass, BandPass, HighPass };

// A two-pole state-variable filter (the trapezoidal, zero-delay form). It stays stable while
// its cutoff moves every sample, which the whooshes and the bass's filter envelopes rely on.
class Filter {
public:
    Filter(FilterMode mode, int sampleRate);

    // `resonance` is the filter's Q: 0.707 is flat, higher rings at the cutoff.
    void Set(double cutoffHz, double resonance = 0.707);
    float Process(float x);

private:
    FilterMode mode_;
    double rate_;
    double g_ = 0.0;
    double k_ = 1.414;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace synth
