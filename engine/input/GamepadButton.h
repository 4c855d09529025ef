#pragma once

#include <cstdint>

namespace tv {

// The buttons of a game controller, laid out as on the common console pad: A at the bottom of
// the four face buttons, B on the right, X on the left, Y at the top.
enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

}  // namespace tv
