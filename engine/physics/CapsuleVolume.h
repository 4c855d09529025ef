#pragma once

#include "engine/physics/Volume.h"

namespace tv {

// An upright capsule around `center`: `height` end to end (caps included) along the
// object's y axis. The object's x and z scale widen it, its y scale stretches it.
class CapsuleVolume : public Volume {
public:
    float radius = 0.5f;
    float height = 2.0f;

protected:
    Vec3 Extent() const override { return {radius, height, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
};

}  // namespace tv
