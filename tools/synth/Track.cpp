/*
 * Sound is summed into one float buffer, with Mix and Echo both going through Add, so wrapping or
 * dropping is decided in one place. Nothing is clipped while summing; Saturate and Peak work on
 * the finished sum.
 */
#include "tools/synth/Track.h"

#include <algorithm>
#include <cmath>

namespace synth {

// At least one sample is kept, so the modulo in Add never divides by zero.
Track::Track(int sampleRate, double seconds, bool looping)
    : rate_(sampleRate),
      looping_(looping),
      samples_(static_cast<size_t>(std::max<int64_t>(1, std::llround(seconds * sampleRate)))) {}

int64_t Track::IndexAt(double seconds) const {
    return std::llround(seconds * rate_);
}

void Track::Add(int64_t index, float value) {
    const auto n = static_cast<int64_t>(samples_.size());
    if (looping_) {
        // Most samples fall inside; the division is only for those that wrap.
        if (index < 0 || index >= n) {
            index %= n;
            // C++ remainders keep the sign: with n = 100, -130 gives -30, then 70.
            if (index < 0) index += n;
        }
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void Track::Mix(const Track& other, int64_t at, float gain) {
    const std::span<const float> src = other.samples();
    for (size_t i = 0; i < src.size(); ++i)
        Add(at + static_cast<int64_t>(i), src[i] * gain);
}

void Track::Echo(double delay, float feedback, int repeats) {
    // Repeats read this copy; otherwise each would echo the earlier ones too.
    const Track dry = *this;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        Mix(dry, IndexAt(delay * r), gain);
    }
}

void Track::Saturate(float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_)
        s = std::tanh(s * drive) * norm;
}

float Track::Peak() const {
    float peak = 0.0f;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace synth
