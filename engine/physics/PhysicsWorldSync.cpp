// Transforms into the physics scene: every collider follows its object's transform, checked
// by the transform's version so that idle volumes cost a comparison.
#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace tv {

void PhysicsWorld::SyncTransforms() {
    // A sync may re-register a collider (a volume that became a trigger), which can take a
    // higher slot; those are placed as they are added.
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        SyncCollider(static_cast<int32_t>(i));
        colliders_[i].fresh = false;
    }
}

void PhysicsWorld::SyncPoses() {
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        const PhysicsCollider& c = colliders_[i];
        if (c.kind == PhysicsCollider::Kind::Free) continue;
        if (c.fresh || c.transform->version() != c.syncedVersion ||
            c.transform->parent() != c.syncedParent)
            SyncCollider(static_cast<int32_t>(i));
    }
}

void PhysicsWorld::SyncCollider(int32_t slot) {
    PhysicsCollider& c = colliders_[slot];
    switch (c.kind) {
        case PhysicsCollider::Kind::Free:
            return;
        case PhysicsCollider::Kind::Volume:
            SyncVolume(*static_cast<Volume*>(c.owner), c);
            return;
        case PhysicsCollider::Kind::Body:
            SyncBody(*static_cast<PhysicsBody*>(c.owner), c);
            return;
        case PhysicsCollider::Kind::Mover:
            static_cast<CapsuleMover*>(c.owner)->Sync(*this, c);
            return;
    }
}

void PhysicsWorld::SyncVolume(Volume& volume, PhysicsCollider& c) {
    if (volume.trigger != volume.builtTrigger_ || volume.Layering() != c.layers) {
        // Trigger and solid live in different groups (and maybe in a body): a new collider.
        // So does a volume on new layers, as if switched off and on: what it still overlaps
        // is touched anew.
        RemoveVolume(volume);
        AddVolume(volume);
        return;
    }
    const Transform& t = volume.transform();
    const uint64_t version = t.version();
    bool moved = version != c.syncedVersion || t.parent() != c.syncedParent;
    const Vec3 scale = moved ? glm::abs(t.lossyScale()) : volume.builtScale_;
    btCollisionObject& object = *c.object;
    if (volume.ShapeOutOfDate(scale)) {
        object.setCollisionShape(&volume.BuildShape(scale));
        RefreshShape(object);
        moved = true;
    }
    const Vec3 middle = volume.Middle();
    if (!moved && middle == volume.placedMiddle_) return;
    if (t.parent() != c.syncedParent) c.character = CharacterOf(volume.gameObject());
    object.setWorldTransform(bt::Pose(t.TransformPoint(middle), t.rotation()));
    bt_->world.updateSingleAabb(&object);
    volume.placedMiddle_ = middle;
    c.syncedVersion = version;
    c.syncedParent = t.parent();
}

}  // namespace tv
