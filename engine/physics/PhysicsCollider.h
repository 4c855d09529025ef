#pragma once

#include <cstdint>

#include "engine/physics/CollisionLayer.h"

class btCollisionObject;

namespace tv {

class Component;
class Object;
class Transform;

// Collision groups of the physics scene. Static scenery never needs pairs with static
// scenery, nor with movers (a mover finds walls with its own sweeps), so those pairs are
// kept out of the broadphase altogether.
namespace collision_group {
inline constexpr int kStatic = 1;     // a solid volume without a body
inline constexpr int kTrigger = 2;    // a trigger volume, anywhere
inline constexpr int kDynamic = 4;    // a body moved by the simulation
inline constexpr int kKinematic = 8;  // a body moved by its transform
inline constexpr int kMover = 16;     // a capsule mover
inline constexpr int kAll = kStatic | kTrigger | kDynamic | kKinematic | kMover;
inline constexpr int kSolid = kStatic | kDynamic | kKinematic | kMover;

// What each group meets in the broadphase. Pairs are symmetric: both sides must agree.
constexpr int MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kTrigger | kDynamic;
        case kKinematic:
        case kMover:
            return kTrigger | kDynamic;
        default:
            return kAll;
    }
}

// Bullet's group and mask of a collider: the kinds above in the lower half, its layer and the
// layers it meets in the upper half. Both halves must agree both ways, which Bullet's own test
// (any common bit at all) cannot tell apart, so every filter asks Meets.
constexpr int Pack(int kinds, uint16_t layers) {
    return static_cast<int>(static_cast<uint32_t>(kinds) | (uint32_t{layers} << 16));
}
constexpr bool Meets(int groupA, int maskA, int groupB, int maskB) {
    const auto ga = static_cast<uint32_t>(groupA), ma = static_cast<uint32_t>(maskA);
    const auto gb = static_cast<uint32_t>(groupB), mb = static_cast<uint32_t>(maskB);
    constexpr uint32_t kKinds = 0xffff, kLayers = 0xffff0000u;
    return (ga & mb & kKinds) && (gb & ma & kKinds) && (ga & mb & kLayers) && (gb & ma & kLayers);
}
}  // namespace collision_group

// One collision object of the physics scene and the component it belongs to. Slots are
// reused; the serial is not, so a contact remembered by serial never reaches a volume that
// was switched off and on again (that is a new contact).
struct PhysicsCollider {
    enum class Kind : uint8_t { Free, Volume, Body, Mover };

    Kind kind = Kind::Free;
    bool trigger = false;
    bool fresh = true;  // added since the last step: its fields may still be being set
    Component* owner = nullptr;
    const Object* gameObject = nullptr;    // the owner's
    const Transform* transform = nullptr;  // the owner's
    // The body or mover that carries the owner's object (its own or the nearest above).
    const Component* character = nullptr;
    btCollisionObject* object = nullptr;
    LayerBits layers;  // as it was added; a change makes it a new collider
    uint32_t serial = 0;
    // The owner's transform as last pushed into (or read out of) the physics scene.
    uint64_t syncedVersion = ~uint64_t{0};
    const Transform* syncedParent = nullptr;

    // Parts of one character sit inside each other all the time and never touch.
    bool SameCharacterAs(const PhysicsCollider& other) const {
        return gameObject == other.gameObject || (character && character == other.character);
    }
};

}  // namespace tv
