/*
 * Turns SDL's performance counter into frame lengths in seconds. Next stamps the start of a frame,
 * and Elapsed and Pace measure from that stamp, so until Next has run one returns 0 and the other
 * does not sleep.
 */
#include "engine/app/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace tv {

FrameClock::FrameClock() : frequency_(SDL_GetPerformanceFrequency()) {}

double FrameClock::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

double FrameClock::Next() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double delta =
        started_ ? static_cast<double>(now - frameStart_) / static_cast<double>(frequency_)
                 : kFirstDelta;
    frameStart_ = now;
    started_ = true;
    // The stamp has already moved to now, so a 2 s stall yields 0.1 and the other 1.9 s are
    // dropped, not carried over.
    return std::min(delta, kMaxDelta);
}

double FrameClock::Elapsed() const {
    if (!started_) return 0;
    return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
           static_cast<double>(frequency_);
}

void FrameClock::Pace(double period) const {
    constexpr double kSlack = 0.0015;
    if (!started_ || period <= 0) return;
    const double start = static_cast<double>(frameStart_) / static_cast<double>(frequency_);
    const double left = start + period - kSlack - Now();
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace tv
