/*
 * Runs a Bullet scene in fixed steps and keeps the table that ties Bullet's objects to the
 * components owning them. A step brings transforms in, simulates, writes body poses back, then
 * finds and reports new contacts. Each registered object has a slot in colliders_, kept in
 * Bullet's user index, through which contacts and queries find its owner. Freed slots are reused,
 * so a fresh serial tells the new occupant from the old. A solid volume beside a live body joins
 * that body's compound shape; other volumes stand alone as static objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Volume.h"

namespace tv {

namespace {
// A frame's delta is a float; without a little slack 1/60 s frames would now and then run
// no step and then two.
constexpr double kStepSlack = 1e-6;
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : WorldSystem(world), bt_(std::make_unique<BulletScene>()) {
    bt_->world.setGravity(bt::ToBt(gravity_));
    // Bullet now refreshes only the bounds of active objects in a step, so code that moves or
    // reshapes a static one must call updateSingleAabb itself.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->filter.colliders = &colliders_;
    colliders_.reserve(1024);
    entered_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsCollider& c : colliders_) {
        if (c.kind == PhysicsCollider::Kind::Free) continue;
        // This serves bodies too: Bullet's dynamics world passes a rigid body on to
        // removeRigidBody.
        bt_->world.removeCollisionObject(c.object);
    }
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    bt_->world.setGravity(bt::ToBt(gravity));
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setGravity passes them by and each
    // needs its own value set.
    for (PhysicsCollider& c : colliders_)
        if (c.kind == PhysicsCollider::Kind::Body)
            ApplyMotionSettings(*static_cast<PhysicsBody*>(c.owner));
}

void PhysicsWorld::OnPhysicsPhase() {
    accumulator_ += world().time().deltaTime();
    int steps = 0;
    while (accumulator_ + kStepSlack >= kFixedStep && steps < maxStepsPerFrame_) {
        accumulator_ -= kFixedStep;
        StepOnce();
        ++steps;
    }
    // Still a whole step behind means the cap was hit. With a cap of 4, a 0.1 s frame runs four
    // steps and drops the 0.033 s left; a remainder shorter than a step is kept for the next
    // frame.
    if (accumulator_ + kStepSlack >= kFixedStep) accumulator_ = 0;
}

void PhysicsWorld::StepOnce() {
    SyncTransforms();
    bt_->dispatcher.boxOverlaps.clear();
    const auto dt = static_cast<btScalar>(kFixedStep);
    // Zero substeps make Bullet advance by exactly dt, with no time keeping or interpolation of
    // its own; accumulator_ already does that.
    bt_->world.stepSimulation(dt, 0, dt);
    // Counted before FindContacts, since Touching compares a pair's last step with this number.
    ++stepCount_;
    WriteBackBodies();
    FindContacts();
    DispatchEntered();
}

// ---- registration -----------------------------------------------------------------------

int32_t PhysicsWorld::AddCollider(PhysicsCollider::Kind kind, Component& owner,
                                  btCollisionObject& object, int group, int mask, bool trigger,
                                  LayerBits layers) {
    int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole vector.
    PhysicsCollider& c = colliders_[slot];
    c = PhysicsCollider{};
    c.kind = kind;
    c.trigger = trigger;
    c.owner = &owner;
    c.gameObject = &owner.gameObject();
    c.transform = &owner.transform();
    c.character = CharacterOf(owner.gameObject());
    c.object = &object;
    c.layers = layers;
    c.serial = nextSerial_++;
    object.setUserIndex(slot);
    using collision_group::Pack;
    group = Pack(group, layers.own);
    mask = Pack(mask, layers.meets);
    if (kind == PhysicsCollider::Kind::Body)
        bt_->world.addRigidBody(static_cast<btRigidBody*>(&object), group, mask);
    else
        bt_->world.addCollisionObject(&object, group, mask);
    return slot;
}

// The slot is taken by reference and set to -1, so a second call does nothing. The object's user
// index becomes -1 too, which contacts and queries read as unregistered.
void PhysicsWorld::RemoveCollider(int32_t& slot) {
    if (slot < 0) return;
    PhysicsCollider& c = colliders_[slot];
    if (c.kind == PhysicsCollider::Kind::Body)
        bt_->world.removeRigidBody(static_cast<btRigidBody*>(c.object));
    else
        bt_->world.removeCollisionObject(c.object);
    c.object->setUserIndex(-1);
    c = PhysicsCollider{};
    freeSlots_.push_back(slot);
    slot = -1;
}

void PhysicsWorld::AddVolume(Volume& volume) {
    if (volume.registered_ || !volume.Prepare()) return;
    // Both fields must be set before ReAddBody, because TakeParts picks only registered volumes
    // that were built solid.
    volume.registered_ = true;
    volume.builtTrigger_ = volume.trigger;
    if (!volume.trigger) {
        if (PhysicsBody* body = LiveBodyOn(volume.gameObject())) {
            ReAddBody(*body);
            return;
        }
    }
    AddStandalone(volume);
}

void PhysicsWorld::RemoveVolume(Volume& volume) {
    if (!volume.registered_) return;
    // Cleared first, so that the rebuild below leaves this volume out of the body.
    volume.registered_ = false;
    if (PhysicsBody* body = volume.body_) {
        volume.body_ = nullptr;
        ReAddBody(*body);
        return;
    }
    RemoveCollider(volume.slot_);
}

void PhysicsWorld::AddStandalone(Volume& volume) {
    Transform& t = volume.transform();
    // A mirrored object has a negative scale, but a shape needs positive sizes: (-2, 1, 1) becomes
    // (2, 1, 1).
    btCollisionShape& shape = volume.BuildShape(glm::abs(t.lossyScale()));
    if (!volume.object_) volume.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *volume.object_;
    object.setCollisionShape(&shape);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (volume.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    volume.placedMiddle_ = volume.Middle();
    object.setWorldTransform(bt::Pose(t.TransformPoint(volume.placedMiddle_), t.rotation()));
    const int group = volume.builtTrigger_ ? collision_group::kTrigger : collision_group::kStatic;
    volume.slot_ =
        AddCollider(PhysicsCollider::Kind::Volume, volume, object, group,
                    collision_group::MaskOf(group), volume.builtTrigger_, volume.Layering());
    PhysicsCollider& c = colliders_[volume.slot_];
    c.syncedVersion = t.version();
    c.syncedParent = t.parent();
}

int32_t PhysicsWorld::AddMover(CapsuleMover& mover, btCollisionObject& object) {
    using namespace collision_group;
    const int32_t slot = AddCollider(PhysicsCollider::Kind::Mover, mover, object, kMover,
                                     MaskOf(kMover), false, mover.Layering());
    RefreshCharacters(mover.gameObject());
    return slot;
}

void PhysicsWorld::RefreshCharacters(const Object& root) {
    for (PhysicsCollider& c : colliders_)
        if (c.kind != PhysicsCollider::Kind::Free && c.transform->IsChildOf(root.transform()))
            c.character = CharacterOf(*c.gameObject);
}

PhysicsBody* PhysicsWorld::LiveBodyOn(const Object& object) {
    for (const auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && body->registered())
            return body;
    }
    return nullptr;
}

void PhysicsWorld::RefreshShape(btCollisionObject& object) {
    // Bullet caches a collision algorithm for each overlapping pair; cleaning drops those made for
    // the old shape.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bt_->dispatcher);
    bt_->world.updateSingleAabb(&object);
}

}  // namespace tv
