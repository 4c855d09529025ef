#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Filter::Filter(FilterMode mode, int sampleRate) : mode_(mode), rate_(sampleRate) {
    Set(1000.0);
}

void Filter::Set(double cutoffHz, double resonance) {
    // Just under Nyquist, where tan() would run away.
    const double cutoff = std::clamp(cutoffHz, 10.0, rate_ * 0.49);
    g_ = std::tan(std::numbers::pi * cutoff / rate_);
    k_ = 1.0 / std::max(resonance, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Filter::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass:
            return static_cast<float>(v2);
        case FilterMode::BandPass:
            // Scaled to unity at the centre, so that a narrow band is as loud as a wide one.
            return static_cast<float>(k_ * v1);
        case FilterMode::HighPass:
            break;
    }
    return static_cast<float>(x - k_ * v1 - v2);
}

}  // namespace synth
