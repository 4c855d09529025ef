#pragma once

#include <string>

#include "engine/app/ScreenshotTaker.h"

namespace tv {

class FrameStats;
class Input;
class World;

// What the frame loop runs on: a window with its devices and measured frame times, or
// nothing at all (headless). The loop asks it for events and deltas and nothing else.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool headless() const = 0;
    // Once the engine's systems are in the world: the platform adds what it brings (the
    // renderer's part of the frame, the sound device, the screen size). False, with the
    // reason, when it cannot.
    virtual bool Attach(World& /*world*/, std::string& /*error*/) { return true; }
    // Before the world goes: nothing of the platform's may be left in it.
    virtual void Detach(World& /*world*/) {}
    // Device events since the last frame go into Input. False once the player has closed
    // the window. A suspended window (focus lost, minimised) waits in here until it is back.
    virtual bool PumpEvents(Input& input) = 0;
    // True while no frame may run. A window waits in PumpEvents instead; a platform whose
    // host must get its thread back (the browser) returns, and is asked again next time.
    virtual bool suspended() const { return false; }
    // The unscaled length of the coming frame, in seconds.
    virtual double NextDelta() = 0;
    // After the world's frame, which began at this unscaled time: show it.
    virtual void EndFrame(World& /*world*/, double /*frameTime*/) {}

    // The screenshots the run takes, if it draws; they must outlive the platform's frames.
    void SetScreenshots(ScreenshotTaker* shots) { shots_ = shots; }
    // The run's frame lengths, for a window to show on request.
    void SetFrameStats(const FrameStats* stats) { frameStats_ = stats; }
    // The run has done what it was started for (its screenshot) and may end.
    bool Finished() const { return shots_ && shots_->runDone(); }

protected:
    ScreenshotTaker* shots_ = nullptr;
    const FrameStats* frameStats_ = nullptr;
};

}  // namespace tv
