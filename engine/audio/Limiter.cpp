#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace tv {

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : release_(1.0f -
               std::exp(-1.0f / (std::max(1, sampleRate) * std::max(1e-4f, releaseSeconds)))) {}

float Limiter::Shape(float level) {
    if (level <= kKnee) return level;
    constexpr float range = kCeiling - kKnee;
    // Slope 1 at the knee, so the bend is heard as a gentle squeeze, not a corner.
    return kKnee + range * (1.0f - std::exp(-(level - kKnee) / range));
}

void Limiter::Process(float* samples, size_t frames, int channels) {
    const size_t width = static_cast<size_t>(std::max(1, channels));
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * width;
        float peak = 0;
        for (size_t c = 0; c < width; ++c) {
            if (!std::isfinite(frame[c])) frame[c] = 0;
            frame[c] *= kHeadroom;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        const float wanted = peak > kKnee ? Shape(peak) / peak : 1.0f;
        // Down at once, back up slowly: the gain is never above what this frame allows.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        for (size_t c = 0; c < width; ++c)
            frame[c] *= gain_;
    }
}

}  // namespace tv
