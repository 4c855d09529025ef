#pragma once

namespace tv {

class DeviceInput;
class FrameClock;
class Input;
class World;

// Why a window or a page runs no frames, and what coming and going does: whatever was held
// lets go without pressing anything (as a phone's suspend does), the sound holds, and the
// time away is never a frame.
class Suspension {
public:
    bool focusLost = false;
    bool minimised = false;  // or, in a browser, a hidden tab
    bool background = false;

    bool active() const { return focusLost || minimised || background; }
    // After the flags changed from `wasActive`: suspends or resumes, and says so in the log.
    void Apply(bool wasActive, World* world, DeviceInput& devices, FrameClock& clock,
               Input& input) const;
};

}  // namespace tv
