#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// A soft light that adds to what is behind it (a potion taken, a charged blade): a disc
// facing the camera, brightest at its centre, at `offset` from its object, optionally
// breathing `pulse` times a second.
class Glow : public Component {
public:
    Color colour{1, 0.85f, 0.4f, 0.8f};
    float size = 1.5f;  // across, in world units
    float pulse = 0;
    Vec3 offset{0, 0, 0};

    // The size at this game time.
    float SizeAt(double time) const;
};

}  // namespace tv
