/*
 * Makes a volume's Bullet capsule from its radius and height, scaled by the object.
 */
#include "engine/physics/CapsuleVolume.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(CapsuleVolume) {
    t.Base("Volume");
    t.Field("radius", &CapsuleVolume::radius);
    t.Field("height", &CapsuleVolume::height);
}

std::unique_ptr<btCollisionShape> CapsuleVolume::MakeShape(const Vec3& scale) const {
    const float r = std::max(std::abs(radius) * std::max(scale.x, scale.z), 0.001f);
    // Bullet's capsule height counts only the straight part: radius 0.5 and height 2 leave 2 - 1 =
    // 1.
    const float h = std::abs(height) * scale.y;
    // A capsule shorter than its two caps is a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

}  // namespace tv
