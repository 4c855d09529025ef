/*
 * Joins a volume to the physics scene while it is enabled, and keeps one built shape that is
 * replaced only when the extent or scale it was made for no longer matches.
 */
#include "engine/physics/Volume.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(Volume) {
    t.Abstract();
    t.Field("trigger", &Volume::trigger);
    t.Field("center", &Volume::center);
    t.Field("layer", &Volume::layer);
    t.Field("collidesWith", &Volume::collidesWith);
}

Volume::Volume() = default;
Volume::~Volume() = default;

void Volume::OnEnable() {
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->AddVolume(*this);
}

void Volume::OnDisable() {
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->RemoveVolume(*this);
}

void Volume::InvalidateShape() {
    // While registered, the shape stays: the collision object in the scene points at it without
    // owning it.
    if (!registered_) shape_.reset();
}

bool Volume::ShapeOutOfDate(const Vec3& scale) const {
    return !shape_ || Extent() != builtExtent_ || scale != builtScale_;
}

btCollisionShape& Volume::BuildShape(const Vec3& scale) {
    if (ShapeOutOfDate(scale)) {
        // The old shape is freed here, so a caller whose collision object still uses it must set
        // the returned one, as SyncVolume does.
        shape_ = MakeShape(scale);
        builtExtent_ = Extent();
        builtScale_ = scale;
    }
    return *shape_;
}

}  // namespace tv
