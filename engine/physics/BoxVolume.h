#pragma once

#include "engine/physics/Volume.h"

namespace tv {

// A box around `center`, `size` across in the object's space (turned and scaled with it).
class BoxVolume : public Volume {
public:
    Vec3 size{1, 1, 1};

protected:
    Vec3 Extent() const override { return size; }
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
};

}  // namespace tv
