/*
 * Runs the game frame by frame. Frame checks the limits, pumps events, asks the platform for the
 * delta, feeds the script, steps the world and lets the platform finish the frame, then decides
 * whether to go on. Run repeats that until the answer is something other than Running.
 */
#include "engine/app/FrameLoop.h"

#include <chrono>

#include "engine/app/FrameStats.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace tv {

FrameLoop::FrameLoop(World& world, Platform& platform, Input& input)
    : world_(world), platform_(platform), input_(input) {}

bool FrameLoop::LimitReached(Stop& why) const {
    // Checked before the frame begins, so a limit of 0 runs no frame at all. When both limits are
    // reached together, the frame limit is the one reported.
    if (frameLimit_ && frames_ >= *frameLimit_) {
        why = Stop::Frames;
        return true;
    }
    // Unscaled time is a sum of deltas; "--seconds 1" at 1/60 must be 60 frames, not 61.
    if (secondsLimit_ && world_.time().unscaledTime() >= *secondsLimit_ - InputScript::kTolerance) {
        why = Stop::Seconds;
        return true;
    }
    return false;
}

FrameLoop::Stop FrameLoop::Frame() {
    Stop why = Stop::Running;
    if (LimitReached(why)) return why;
    if (!platform_.PumpEvents(input_)) return Stop::WindowClosed;
    // After the events: a suspended window waits in there, and that wait is no frame.
    const auto began = std::chrono::steady_clock::now();
    const double delta = platform_.NextDelta();
    // Read before Step moves time on: the script, EndFrame and the statistics all need the time at
    // which this frame starts.
    const double frameTime = world_.time().unscaledTime();
    if (stats_) sceneAtStart_ = world_.sceneName();  // a load takes effect at the frame's end
    // The quit is only remembered here, so the frame it falls in is still stepped, finished and
    // counted.
    const bool quit = script_ && script_->DispatchUntil(frameTime, input_);
    world_.Step(delta);
    platform_.EndFrame(world_, frameTime);
    Log::Flush();
    if (stats_) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        stats_->Add(frameTime, sceneAtStart_, took.count());
    }
    ++frames_;
    // Failures to write come first: if the trace breaks in the very frame that quits, the run must
    // end as TraceFailed and not pass for a normal stop.
    if (world_.trace().failed()) return Stop::TraceFailed;
    if (!Log::FileError().empty()) return Stop::LogFailed;
    if (quit) return Stop::ScriptQuit;
    if (world_.quitRequested()) return Stop::WorldQuit;
    if (platform_.Finished()) return Stop::Screenshot;
    return Stop::Running;
}

FrameLoop::Stop FrameLoop::Run() {
    Stop why = Stop::Running;
    while (why == Stop::Running)
        why = Frame();
    return why;
}

const char* FrameLoop::Describe(Stop stop) {
    switch (stop) {
        case Stop::Running:
            return "running";
        case Stop::Frames:
            return "frame limit";
        case Stop::Seconds:
            return "time limit";
        case Stop::ScriptQuit:
            return "quit command";
        case Stop::WorldQuit:
            return "quit requested";
        case Stop::WindowClosed:
            return "window closed";
        case Stop::Screenshot:
            return "screenshot taken";
        case Stop::TraceFailed:
            return "the trace cannot be written";
        case Stop::LogFailed:
            return "the log cannot be written";
    }
    return "?";
}

}  // namespace tv
