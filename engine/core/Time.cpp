/*
 * Keeps frame times at the frame's start: BeginFrame only records the lengths, and EndFrame adds
 * them to the totals and clears them.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

namespace tv {

void Time::BeginFrame(double unscaledDelta) {
    ++frameCount_;
    frameUnscaled_ = unscaledDelta;
    frameScaled_ = unscaledDelta * timeScale_;
    unscaledDeltaTime_ = static_cast<float>(frameUnscaled_);
    deltaTime_ = static_cast<float>(frameScaled_);
}

void Time::EndFrame() {
    unscaledTime_ += frameUnscaled_;
    time_ += frameScaled_;
    frameUnscaled_ = frameScaled_ = 0;
}

int64_t SystemClock::NowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SimulatedClock::Advance(double unscaledDelta) {
    // Keep the fraction of a microsecond so that many small frames add up exactly.
    const double us = unscaledDelta * 1e6 + carry_;
    const double whole = std::floor(us);
    // With frames of 1/60 s, the first adds 16666 microseconds and carries about 0.67, so the
    // second adds 16667.
    carry_ = us - whole;
    now_ += static_cast<int64_t>(whole);
}

}  // namespace tv
