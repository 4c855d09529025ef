#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

class FrameStats;
class Input;
class InputScript;
class Platform;
class World;

// Drives the world one frame at a time on a platform, feeding the input script before each
// frame, until a limit, a `quit`, the window closing, World::RequestQuit or the platform
// having taken the screenshot the run was for; or once the trace file cannot be written, since
// a run traced for a check is worth nothing without it, and likewise the log file.
class FrameLoop {
public:
    enum class Stop {
        Running,
        Frames,
        Seconds,
        ScriptQuit,
        WorldQuit,
        WindowClosed,
        Screenshot,
        TraceFailed,
        LogFailed,
    };

    FrameLoop(World& world, Platform& platform, Input& input);

    void SetScript(InputScript* script) { script_ = script; }
    // Each frame's length on the wall clock goes here, from its events to its showing.
    void SetFrameStats(FrameStats* stats) { stats_ = stats; }
    void LimitFrames(uint64_t frames) { frameLimit_ = frames; }
    void LimitSeconds(double seconds) { secondsLimit_ = seconds; }

    // One frame, unless a limit has been reached first. Running while the run goes on.
    Stop Frame();
    Stop Run();
    uint64_t framesRun() const { return frames_; }

    static const char* Describe(Stop stop);

private:
    bool LimitReached(Stop& why) const;

    World& world_;
    Platform& platform_;
    Input& input_;
    InputScript* script_ = nullptr;
    FrameStats* stats_ = nullptr;
    std::string sceneAtStart_;
    std::optional<uint64_t> frameLimit_;
    std::optional<double> secondsLimit_;
    uint64_t frames_ = 0;
};

}  // namespace tv
