/*
 * Builds a convex hull from the corners of the enabled model parts on an object and its children.
 * Prepare gathers the corners in the object's own space and centres them on their bounding box;
 * MakeShape reads those points and applies the scale itself, so Prepare has to come first.
 */
#include "engine/physics/MeshVolume.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/model/ModelPart.h"
#include "engine/physics/BulletMath.h"

namespace tv {

TV_COMPONENT(MeshVolume) {
    t.Base("Volume");
}

namespace {

// Fine enough for a head to roll like one, coarse enough to keep the hull small.
constexpr int kHullDetail = 1;
// Hulls keep their margin outside the points; a thin one keeps small props their size.
constexpr float kHullMargin = 0.01f;

}  // namespace

bool MeshVolume::Prepare() {
    InvalidateShape();
    points_.clear();
    std::vector<ModelPart*> parts;
    gameObject().GetComponentsInChildren(parts);
    const Mat4 toLocal = transform().worldToLocalMatrix();
    std::vector<Vec3> corners;
    for (const ModelPart* part : parts) {
        if (!part->enabled()) continue;
        corners.clear();
        part->Vertices(kHullDetail, corners);
        const Object& owner = part->gameObject();
        // The object's own parts need no matrix; a child's corners go out to the world and back
        // into this object's space.
        const Mat4 m =
            &owner == &gameObject() ? Mat4(1) : toLocal * owner.transform().localToWorldMatrix();
        for (const Vec3& c : corners)
            points_.push_back(Vec3(m * Vec4(c, 1)));
    }
    if (points_.empty()) {
        const std::string path = gameObject().Path();
        Log::ErrorOnce("MeshVolume:" + path,
                       "[MeshVolume] " + path +
                           ": no ModelPart on the object or its children to take the hull of");
        return false;
    }
    Vec3 lo = points_[0], hi = points_[0];
    for (const Vec3& p : points_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Corners from x = 1 to 3 give a middle of 2 and stored points from -1 to 1; Middle() adds the
    // offset back.
    middle_ = 0.5f * (lo + hi);
    for (Vec3& p : points_)
        p -= middle_;
    return true;
}

std::unique_ptr<btCollisionShape> MeshVolume::MakeShape(const Vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points_)
        hull->addPoint(bt::ToBt(p), false);
    // Adding with false puts off the bounds update, so one pass here covers all the points.
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The floor keeps a zero scale from flattening the hull.
    hull->setLocalScaling(bt::ToBt(glm::max(scale, Vec3(0.001f))));
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace tv
