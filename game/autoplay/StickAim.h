#pragma once

#include "engine/core/Math.h"

namespace game {

// The push of the stick that walks the hero along a direction on the ground. The hero's frame
// update turns the stick (h, -v, 0) by the camera's rotation into w and walks along
// (w.x, -w.z); that map is linear in (h, v), so the push is found by solving it backwards,
// whatever way the stage's camera looks.
class StickAim {
public:
    // `ground` is (x, z); the push comes back with its larger axis at full tilt, or zero when
    // the direction is zero.
    static tv::Vec2 Toward(const tv::Quat& camera, tv::Vec2 ground);
};

}  // namespace game
