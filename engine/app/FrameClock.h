#pragma once

#include <cstdint>

namespace tv {

// Measured frame times for a window: each frame advances by how long the last one really
// took, held to kMaxDelta so that a stall (a breakpoint, a window being dragged, a slow disk)
// never throws the characters across the stage in one step.
class FrameClock {
public:
    static constexpr double kMaxDelta = 0.1;
    // The first frame after a start or a resume has no measure yet: one frame of a 60 Hz screen.
    static constexpr double kFirstDelta = 1.0 / 60.0;

    FrameClock();

    // The coming frame's length: the time since the last call, capped.
    double Next();
    // Forget the time since the last frame (after a suspend): the next frame is kFirstDelta.
    void Restart() { started_ = false; }
    // Sleeps out what is left of `period` since the current frame began, for screens where
    // vsync does not hold the frame back. A little is left over so a vsync wait is not missed.
    void Pace(double period) const;
    // Seconds since the current frame began (0 before the first).
    double Elapsed() const;

private:
    double Now() const;

    uint64_t frequency_;
    uint64_t frameStart_ = 0;
    bool started_ = false;
};

}  // namespace tv
