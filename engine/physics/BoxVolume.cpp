#include "engine/physics/BoxVolume.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/physics/BulletMath.h"

namespace tv {

TV_COMPONENT(BoxVolume) {
    t.Base("Volume");
    t.Field("size", &BoxVolume::size);
}

namespace {
// Bullet keeps a box's margin inside its faces, so a margin wider than a thin box would turn
// it inside out; attack volumes can be a few centimetres thin.
constexpr float kMaxMargin = 0.04f;
constexpr float kMinHalfExtent = 0.001f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxVolume::MakeShape(const Vec3& scale) const {
    const Vec3 half = glm::max(0.5f * glm::abs(size) * scale, Vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    box->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace tv
