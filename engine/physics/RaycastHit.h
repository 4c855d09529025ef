#pragma once

#include "engine/core/Math.h"

namespace tv {

class Object;

// What a ray met first. `object` owns the volume that was hit; read it at once, it is not
// kept alive by the hit.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Object* object = nullptr;
};

}  // namespace tv
