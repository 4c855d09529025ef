#pragma once

#include "engine/core/Math.h"

namespace tv {

// A provider of the "Horizontal" and "Vertical" axes besides the keyboard (the on-screen
// joystick, a gamepad's stick). Each axis takes the value of largest magnitude among all.
class AxisSource {
public:
    virtual ~AxisSource() = default;
    // Both in -1..1.
    virtual Vec2 Axes() const = 0;
};

}  // namespace tv
