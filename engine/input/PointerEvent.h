#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace tv {

// A mouse button or a finger, in window pixels from the top-left corner.
struct PointerEvent {
    enum class Phase : uint8_t { Down, Move, Up };
    int64_t id = 0;  // the mouse is 0; fingers have their own ids
    Phase phase = Phase::Down;
    Vec2 position{0, 0};
};

}  // namespace tv
