/*
 * Ties a Bullet rigid body to a component: enabling and disabling add it to PhysicsWorld and
 * remove it, while forces and velocities go to the Bullet body directly. Writes first sync the
 * collider, then check that the body is registered and not kinematic, and finally wake it. Reads
 * skip the sync and give zero while the body is out of the scene.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(PhysicsBody) {
    t.Field("mass", &PhysicsBody::mass);
    t.Field("useGravity", &PhysicsBody::useGravity);
    t.Field("drag", &PhysicsBody::drag);
    t.Field("angularDrag", &PhysicsBody::angularDrag);
    t.Field("freezeRotation", &PhysicsBody::freezeRotation);
    t.Field("layer", &PhysicsBody::layer);
    t.Field("collidesWith", &PhysicsBody::collidesWith);
}

// Defined here, where Bullet's headers complete the types that the unique_ptr members must be able
// to destroy.
PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::OnEnable() {
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->AddBody(*this);
}

void PhysicsBody::OnDisable() {
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->RemoveBody(*this);
}

PhysicsBody::Built PhysicsBody::Wanted(const Vec3& scale) const {
    return {mass, useGravity, drag, angularDrag, freezeRotation, scale};
}

void PhysicsBody::AddForce(const Vec3& force, ForceMode mode) {
    if (!registered()) return;
    // A mass set this frame counts already.
    world().GetSystem<PhysicsWorld>()->SyncCollider(slot_);
    // Checked again after the sync, so that body_ is used only if the body is still registered.
    if (!registered() || isKinematic()) return;
    btRigidBody& rb = *body_;
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // The mass cancels out: 3 on a mass of 2 applies a force of 6, which Bullet divides by
            // 2 again.
            rb.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f);
            break;
    }
    // Bullet does not move a sleeping body, so it has to be woken for the change to show.
    rb.activate(true);
}

Vec3 PhysicsBody::velocity() const {
    return body_ && registered() ? bt::FromBt(body_->getLinearVelocity()) : Vec3(0);
}

void PhysicsBody::SetVelocity(const Vec3& v) {
    if (!registered()) return;
    world().GetSystem<PhysicsWorld>()->SyncCollider(slot_);
    if (!registered() || isKinematic()) return;
    body_->setLinearVelocity(bt::ToBt(v));
    body_->activate(true);
}

Vec3 PhysicsBody::angularVelocity() const {
    return body_ && registered() ? bt::FromBt(body_->getAngularVelocity()) : Vec3(0);
}

}  // namespace tv
