#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactMemory.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btConvexShape;

namespace tv {

class CapsuleMover;
class Component;
class Object;
class PhysicsBody;
class Volume;
struct BulletScene;

// The physics scene of a world, on Bullet. It steps in fixed steps of 1/60 s of scaled game
// time during the frame's physics phase; after each step it reports the contacts that began
// in it. Volumes, bodies and movers register themselves while they are enabled.
//
// Contacts go to every enabled component of both objects: OnTriggerEnter when either volume
// is a trigger (trigger against trigger included), OnCollisionEnter when two solids touch
// and one of them is a body or a mover. Each start of an overlap is reported once. Two
// volumes of one character (under the same body or mover, or on the same object) never
// touch each other.
class PhysicsWorld : public WorldSystem {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    // A slow frame runs at most this many steps; the rest of its time is dropped, so that one
    // hitch does not snowball into ever longer frames.
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    uint64_t stepCount() const { return stepCount_; }

    void OnPhysicsPhase() override;
    // One fixed step now: transforms in, simulation, bodies out, then the contacts that began.
    void StepOnce();
    // Brings every volume up to the transform of its object (moved or teleported since).
    // Steps and queries do it themselves.
    void SyncTransforms();

    // The first solid volume along the ray (triggers only when asked). `ignore` skips an
    // object and everything under it, such as the caster itself.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = false, const Object* ignore = nullptr);
    // Straight down from `from`: where the ground is.
    bool RaycastDown(const Vec3& from, float maxDistance, RaycastHit& hit,
                     const Object* ignore = nullptr);

    // Registered collision objects, for tests and diagnostics.
    size_t ColliderCount() const { return colliders_.size() - freeSlots_.size(); }

private:
    friend class Volume;
    friend class PhysicsBody;
    friend class CapsuleMover;

    struct ContactPair {
        uint64_t key;  // the two serials, lower one first
        int32_t slotA, slotB;
        bool trigger;
    };
    struct SweepHit {
        float fraction = 1;
        Vec3 normal{0, 0, 0};
        Vec3 point{0, 0, 0};
    };

    // Registration, called by the components while they are enabled.
    void AddVolume(Volume& volume);
    void RemoveVolume(Volume& volume);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    int32_t AddMover(CapsuleMover& mover, btCollisionObject& object);
    void RemoveCollider(int32_t& slot);
    int32_t AddCollider(PhysicsCollider::Kind kind, Component& owner, btCollisionObject& object,
                        int group, int mask, bool trigger, LayerBits layers);

    void AddStandalone(Volume& volume);
    void TakeParts(PhysicsBody& body);
    void BuildBody(PhysicsBody& body);
    void ReAddBody(PhysicsBody& body);
    static PhysicsBody* LiveBodyOn(const Object& object);
    // A collision object whose shape was replaced: new bounds, and no pair keeps the old one.
    void RefreshShape(btCollisionObject& object);

    // Only what moved since, for queries between steps: a change of size, centre or kind
    // waits for the next step, except on colliders added since the last one (whose fields
    // are often set right after they are added).
    void SyncPoses();
    void SyncCollider(int32_t slot);
    void SyncVolume(Volume& volume, PhysicsCollider& c);
    void SyncBody(PhysicsBody& body, PhysicsCollider& c);
    bool BodyOutOfDate(const PhysicsBody& body, const Vec3& scale) const;
    static Volume* FlippedPart(const PhysicsBody& body);
    void ApplyMotionSettings(PhysicsBody& body);
    // Puts the body where its object is; a teleport also drops what the step would have
    // taken for its motion since (kinematic bodies keep it: it is their velocity).
    void PlaceBody(PhysicsBody& body, PhysicsCollider& c, bool teleport);
    void WriteBackBodies();

    void FindContacts();
    void Touching(int32_t slotA, int32_t slotB, bool touching);
    static const Component* CharacterOf(const Object& object);
    // After a body or mover joins: the colliders below it are now its character's.
    void RefreshCharacters(const Object& root);
    bool Live(int32_t slot, uint32_t serial) const;
    void DispatchEntered();
    static void Tell(Object& receiver, Object& other, bool trigger);

    // A ray without bringing transforms up to date first. Queries meet what a collider on
    // `layers` would meet (rays: every layer).
    bool CastRay(const Vec3& origin, const Vec3& end, int mask, LayerBits layers,
                 const Object* ignore, RaycastHit& hit);
    // Queries of the capsule mover. Both skip `ignore` and everything under it.
    bool Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to, int mask,
               LayerBits layers, const Object* ignore, SweepHit& hit);
    // How far to push the shape, at `position`, out of the solids it overlaps.
    Vec3 Penetration(btCollisionObject& probe, LayerBits layers, const Object* ignore);
    const Object* OwnerObject(const btCollisionObject& object) const;

    BulletScene& bullet() { return *bt_; }

    std::unique_ptr<BulletScene> bt_;
    std::vector<PhysicsCollider> colliders_;
    std::vector<int32_t> freeSlots_;
    uint32_t nextSerial_ = 1;
    Vec3 gravity_{0, -9.81f, 0};
    double accumulator_ = 0;
    int maxStepsPerFrame_ = 4;
    uint64_t stepCount_ = 0;

    // The pairs touching, to tell a new contact from one that goes on, and this step's new.
    ContactMemory memory_;
    std::vector<ContactPair> entered_;
};

}  // namespace tv
