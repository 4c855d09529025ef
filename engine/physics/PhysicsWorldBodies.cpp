// The physics bodies: their shapes from the solid volumes of their object, their settings
// and their motion in and out of the scene.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace tv {

namespace {

// Damping given per second, as content writes it, to Bullet's share lost per second.
btScalar DampingOf(float perSecond) {
    // A drag of 1 gives 1 - e^-1, about 0.63. Bullet keeps (1 - 0.63)^dt of the velocity, which is
    // e^-dt, or about 98.3% after one step of 1/60 s. Negative drag counts as 0, so the result
    // stays in the 0 to 1 range Bullet expects.
    return static_cast<btScalar>(1.0f - std::exp(-std::max(perSecond, 0.0f)));
}

}  // namespace

void PhysicsWorld::AddBody(PhysicsBody& body) {
    if (body.registered()) return;
    // The order matters: BuildBody makes the shape from the parts taken here, AddCollider needs
    // the finished rigid body, and PlaceBody needs the slot and the centre of mass.
    TakeParts(body);
    BuildBody(body);
    using namespace collision_group;
    const int group = body.isKinematic() ? kKinematic : kDynamic;
    // A body with nothing solid still falls and takes forces, but meets nothing.
    const int mask = body.parts_.empty() ? 0 : MaskOf(group);
    body.slot_ = AddCollider(PhysicsCollider::Kind::Body, body, *body.body_, group, mask, false,
                             body.Layering());
    PlaceBody(body, colliders_[body.slot_], true);
    RefreshCharacters(body.gameObject());
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (!body.registered()) return;
    RemoveCollider(body.slot_);
    // The body is already out of the scene here. Volumes that are still registered go back in as
    // static objects of their own; one switched off meanwhile only loses its link to the body.
    for (Volume* v : body.parts_) {
        v->body_ = nullptr;
        if (v->registered_) AddStandalone(*v);
    }
    body.parts_.clear();
}

// A change of shape or mass: out of the scene and in again, as a new collider, so that
// what it touches now counts as touched anew. Its motion carries over.
void PhysicsWorld::ReAddBody(PhysicsBody& body) {
    if (!body.registered()) return;
    RemoveCollider(body.slot_);
    // The links are cut before the parts are gathered again, since a volume that has left or
    // become a trigger will not be taken a second time.
    for (Volume* v : body.parts_)
        v->body_ = nullptr;
    AddBody(body);
}

void PhysicsWorld::TakeParts(PhysicsBody& body) {
    body.parts_.clear();
    for (const auto& c : body.gameObject().components()) {
        auto* v = dynamic_cast<Volume*>(c.get());
        if (!v || v->destroyed() || !v->registered_ || v->builtTrigger_) continue;
        // A volume that stood alone gives up its static object here, or it would collide beside
        // the body's own shape. For one that never had a slot the call does nothing.
        RemoveCollider(v->slot_);
        v->body_ = &body;
        body.parts_.push_back(v);
    }
}

void PhysicsWorld::BuildBody(PhysicsBody& body) {
    const Vec3 scale = glm::abs(body.transform().lossyScale());
    body.partMiddles_.clear();
    // A plain average: each volume weighs the same, whatever its size.
    Vec3 sum(0);
    for (const Volume* v : body.parts_) {
        body.partMiddles_.push_back(v->Middle());
        sum += body.partMiddles_.back();
    }
    // The body turns about the middle of its volumes, not about its object's origin (often
    // at the feet).
    body.centreOfMass_ = body.parts_.empty() ? Vec3(0) : sum / float(body.parts_.size());
    // An older compound is destroyed here while the rigid body may still point at it until
    // setCollisionShape, so the body must be out of the scene during a rebuild. The compound holds
    // only pointers to the child shapes, which have to outlive it.
    body.compound_ = std::make_unique<btCompoundShape>(false, int(body.parts_.size()));
    for (size_t i = 0; i < body.parts_.size(); ++i) {
        btCollisionShape& shape = body.parts_[i]->BuildShape(scale);
        // Middles are in unscaled object space. With middles at y 0.5 and 1.5 the centre is 1; at
        // scale 2 the children sit at -1 and +1 from it.
        const Vec3 offset = (body.partMiddles_[i] - body.centreOfMass_) * scale;
        body.compound_->addChildShape(btTransform(btQuaternion::getIdentity(), bt::ToBt(offset)),
                                      &shape);
    }
    if (!body.empty_) body.empty_ = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = body.parts_.empty()
                                  ? body.empty_.get()
                                  : static_cast<btCollisionShape*>(body.compound_.get());

    const bool kinematic = body.isKinematic();
    const btScalar mass = kinematic ? 0 : body.mass;
    // Inertia stays zero for a body without volumes, which Bullet treats as one that torque cannot
    // turn.
    btVector3 inertia(0, 0, 0);
    if (!kinematic && !body.parts_.empty()) shape->calculateLocalInertia(mass, inertia);
    if (!body.body_) {
        body.body_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    } else {
        // Keeping the same rigid body is what lets its velocity survive a rebuild.
        body.body_->setCollisionShape(shape);
        body.body_->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *body.body_;
    rb.updateInertiaTensor();
    // A mass of 0 makes Bullet mark the body static, so that flag is cleared before the kinematic
    // one is set.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // Forced, because setActivationState will not leave DISABLE_DEACTIVATION, and a body that
    // stops being kinematic must be able to sleep again.
    rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, even
    // when useGravity is off.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.built_ = body.Wanted(scale);
    // Comes after the mass is set, because Bullet's setGravity turns the acceleration into a force
    // using the current mass.
    ApplyMotionSettings(body);
}

void PhysicsWorld::ApplyMotionSettings(PhysicsBody& body) {
    if (!body.body_) return;
    btRigidBody& rb = *body.body_;
    rb.setGravity(body.useGravity ? bt::ToBt(gravity_) : btVector3(0, 0, 0));
    rb.setDamping(DampingOf(body.drag), DampingOf(body.angularDrag));
    rb.setAngularFactor(body.freezeRotation ? 0 : 1);
    // The zero factor only blocks new spin; what the body already has must be stopped here.
    if (body.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    if (!body.isKinematic()) rb.activate(true);
    body.built_.useGravity = body.useGravity;
    body.built_.drag = body.drag;
    body.built_.angularDrag = body.angularDrag;
    body.built_.freezeRotation = body.freezeRotation;
}

void PhysicsWorld::PlaceBody(PhysicsBody& body, PhysicsCollider& c, bool teleport) {
    const Transform& t = body.transform();
    const Quat rotation = t.rotation();
    // Bullet's origin is the centre of mass. An unrotated object at (5, 0, 0) with centre (0, 1,
    // 0) and scale 2 puts the body at (5, 2, 0); WriteBackBodies subtracts the same offset.
    const Vec3 origin = t.position() + rotation * (body.centreOfMass_ * body.built_.scale);
    btRigidBody& rb = *body.body_;
    rb.setWorldTransform(bt::Pose(origin, rotation));
    if (teleport) rb.setInterpolationWorldTransform(rb.getWorldTransform());
    if (!body.isKinematic()) rb.activate(true);
    bt_->world.updateSingleAabb(&rb);
    c.syncedVersion = t.version();
    c.syncedParent = t.parent();
}

Volume* PhysicsWorld::FlippedPart(const PhysicsBody& body) {
    for (Volume* v : body.parts_)
        if (v->trigger != v->builtTrigger_) return v;
    return nullptr;
}

bool PhysicsWorld::BodyOutOfDate(const PhysicsBody& body, const Vec3& scale) const {
    const PhysicsBody::Built& b = body.built_;
    if (body.mass != b.mass || scale != b.scale) return true;
    for (size_t i = 0; i < body.parts_.size(); ++i) {
        const Volume& v = *body.parts_[i];
        if (v.trigger != v.builtTrigger_ || v.ShapeOutOfDate(scale) ||
            v.Middle() != body.partMiddles_[i])
            return true;
    }
    return false;
}

void PhysicsWorld::SyncBody(PhysicsBody& body, PhysicsCollider& c) {
    const Transform& t = body.transform();
    const bool moved = t.version() != c.syncedVersion || t.parent() != c.syncedParent;
    // An unmoved object keeps the scale it was built with, so a change of scale is noticed only
    // through the transform's version or parent.
    const Vec3 scale = moved ? glm::abs(t.lossyScale()) : body.built_.scale;
    if (BodyOutOfDate(body, scale) || body.Layering() != c.layers) {
        // A part that turned into a trigger leaves the body and stands alone; each change
        // rebuilds the body, and `c` is stale from here on.
        for (Volume* v = FlippedPart(body); v; v = FlippedPart(body)) {
            // Taking the volume out and adding it again reads its trigger setting anew. This
            // rebuilds parts_, so the search starts over each time instead of continuing through a
            // changed list.
            RemoveVolume(*v);
            AddVolume(*v);
        }
        ReAddBody(body);
        return;
    }
    const PhysicsBody::Built& b = body.built_;
    if (body.useGravity != b.useGravity || body.drag != b.drag ||
        body.angularDrag != b.angularDrag || body.freezeRotation != b.freezeRotation)
        ApplyMotionSettings(body);
    if (moved) PlaceBody(body, c, !body.isKinematic());
}

void PhysicsWorld::WriteBackBodies() {
    for (PhysicsCollider& c : colliders_) {
        if (c.kind != PhysicsCollider::Kind::Body) continue;
        auto& body = *static_cast<PhysicsBody*>(c.owner);
        const btRigidBody& rb = *body.body_;
        if (body.isKinematic() || !rb.isActive()) continue;
        Transform& t = body.transform();
        const btTransform& pose = rb.getWorldTransform();
        const Quat rotation = bt::FromBt(pose.getRotation());
        // With rotation frozen the object keeps its own rotation, free of rounding from the trip
        // through Bullet.
        if (!body.freezeRotation) t.SetRotation(rotation);
        t.SetPosition(bt::FromBt(pose.getOrigin()) -
                      rotation * (body.centreOfMass_ * body.built_.scale));
        // Marks this write as already seen. Otherwise the next SyncBody would take it for a move
        // from outside, place the body again and wake it.
        c.syncedVersion = t.version();
        c.syncedParent = t.parent();
    }
}

}  // namespace tv
