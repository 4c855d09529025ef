#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionLayer.h"

namespace tv {

class PhysicsWorld;
struct PhysicsCollider;

// Moves its object through the stage as an upright capsule: the swept shape stops at solid
// volumes and slides along them, climbs steps up to stepOffset and keeps to the ground.
// Characters that walk (the hero) move only through Move, never by setting the transform.
class CapsuleMover : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;   // end to end, caps included
    Vec3 center{0, 1, 0};  // local, in the object's space
    float stepOffset = 0.3f;
    // The sweeps run on a capsule this much thinner, so that a move never starts touching
    // what the last one stopped at; the capsule itself still ends flush with walls and
    // ground. Also how far below the capsule ground still counts as underfoot.
    float skinWidth = 0.08f;
    // Steeper than this (degrees from level) is a wall: it is slid along, never climbed.
    float slopeLimit = 45.0f;
    // Its layer, and the layers it stops at and meets triggers of; its sweeps obey them too.
    CollisionLayer layer{0};
    std::vector<CollisionLayer> collidesWith = AllLayers();

    CapsuleMover();
    ~CapsuleMover() override;

    // Moves by this world-space delta (gravity is the caller's), sliding along what it hits.
    // A disabled mover, or one on an inactive object, does nothing.
    void Move(const Vec3& delta);
    // Touching ground below after the last Move.
    bool isGrounded() const { return grounded_; }
    // Which way the last Move was stopped, summed over the surfaces hit (zero when free).
    Vec3 lastHitNormal() const { return lastHitNormal_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    struct Impl;
    struct Capsule {
        float radius = 0, height = 0, skin = 0;
        bool operator==(const Capsule&) const = default;
    };
    enum class Slide { Across, Down };

    Capsule Wanted() const;
    LayerBits Layering() const { return LayerBits::Of(layer, collidesWith); }
    // The layers it was added with: what its queries meet until the next step.
    LayerBits Built(const PhysicsWorld& physics) const;
    void Rebuild(const Capsule& c);
    // Brings the capsule in the physics scene up to its object (called by the world's sync).
    void Sync(PhysicsWorld& physics, PhysicsCollider& c);
    // The capsule's middle in the world for the object's current transform.
    Vec3 WorldCentre() const;
    void Place(PhysicsWorld& physics, const Vec3& centre);
    bool Walkable(const Vec3& normal) const;
    // Whether a touch at `point` is on the rim of level ground (the corner of a step) rather
    // than on a face; `top` is then the height of that ground.
    bool OnRim(PhysicsWorld& physics, const Vec3& point, const Vec3& normal, float& top);

    // The steps of one Move, each on the capsule's middle: a pass is up (by `lift` and any
    // rise of the delta), across, then down.
    // True when it ends standing on ground it came down on (not slid onto).
    bool Pass(PhysicsWorld& physics, Vec3& centre, const Vec3& delta, float lift);
    void Depenetrate(PhysicsWorld& physics, Vec3& centre);
    float SweepUp(PhysicsWorld& physics, Vec3& centre, float distance, bool record);
    void SlideAlong(PhysicsWorld& physics, Vec3& centre, Vec3 motion, Slide mode);
    bool SettleDown(PhysicsWorld& physics, Vec3& centre, float distance, bool probe);

    bool grounded_ = false;
    float stepTop_ = 0;  // during a Move: the highest ground it may step onto
    Vec3 lastHitNormal_{0, 0, 0};
    int32_t slot_ = -1;
    Impl* impl_ = nullptr;
};

}  // namespace tv
