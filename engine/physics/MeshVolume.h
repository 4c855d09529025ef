#pragma once

#include <vector>

#include "engine/physics/Volume.h"

namespace tv {

// The convex hull of the model parts of its object and of its active children, taken when
// the volume is enabled: a loose prop (a zombie's thrown-off head) rolls on the shape it
// shows. An object with no model part gets an error and no volume.
class MeshVolume : public Volume {
public:
    // Hull corners in the object's space, around Middle(); empty until enabled.
    const std::vector<Vec3>& points() const { return points_; }

protected:
    Vec3 Extent() const override { return {0, 0, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Vec3 Middle() const override { return center + middle_; }
    bool Prepare() override;

private:
    std::vector<Vec3> points_;
    Vec3 middle_{0, 0, 0};
};

}  // namespace tv
