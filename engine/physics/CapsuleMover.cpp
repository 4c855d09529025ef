#include "engine/physics/CapsuleMover.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace tv {

TV_COMPONENT(CapsuleMover) {
    t.Field("radius", &CapsuleMover::radius);
    t.Field("height", &CapsuleMover::height);
    t.Field("center", &CapsuleMover::center);
    t.Field("stepOffset", &CapsuleMover::stepOffset);
    t.Field("skinWidth", &CapsuleMover::skinWidth);
    t.Field("slopeLimit", &CapsuleMover::slopeLimit);
    t.Field("layer", &CapsuleMover::layer);
    t.Field("collidesWith", &CapsuleMover::collidesWith);
}

struct CapsuleMover::Impl {
    std::unique_ptr<btCapsuleShape> shape;  // as triggers and bodies meet the mover
    std::unique_ptr<btCapsuleShape> core;   // thinner by the skin: what the sweeps move
    btCollisionObject object;               // in the scene
    btCollisionObject probe;                // the core, for overlap tests; never in the scene
    Capsule built;
};

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kMinMove = 1e-5f;
constexpr int kBlocking = collision_group::kSolid;

btTransform Upright(const Vec3& centre) {
    return btTransform(btQuaternion::getIdentity(), bt::ToBt(centre));
}

// How far the capsule may go along `direction` towards a surface its sweep met, so that the
// core stays a skin off it along the surface's normal and the capsule itself ends flush.
// Sweeps look two skins beyond the move for this.
float Advance(float hitDistance, const Vec3& direction, const Vec3& normal, float skin,
              float length) {
    // A surface met side on would hold the capsule far back; it keeps no more than it looked
    // ahead.
    const float facing = std::max(-glm::dot(direction, normal), 0.5f);
    return std::clamp(hitDistance - skin / facing, 0.0f, length);
}

}  // namespace

CapsuleMover::CapsuleMover() = default;

CapsuleMover::~CapsuleMover() {
    delete impl_;
}

void CapsuleMover::Awake() {
    if (!impl_) impl_ = new Impl;
}

void CapsuleMover::OnEnable() {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics || !impl_ || slot_ >= 0) return;
    Rebuild(Wanted());
    impl_->object.setCollisionShape(impl_->shape.get());
    impl_->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    impl_->object.forceActivationState(DISABLE_DEACTIVATION);
    impl_->object.setWorldTransform(Upright(WorldCentre()));
    slot_ = physics->AddMover(*this, impl_->object);
    Place(*physics, WorldCentre());
}

void CapsuleMover::OnDisable() {
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->RemoveCollider(slot_);
    slot_ = -1;
}

void CapsuleMover::OnDestroy() {
    delete impl_;
    impl_ = nullptr;
}

CapsuleMover::Capsule CapsuleMover::Wanted() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    Capsule c;
    c.radius = std::max(std::abs(radius) * std::max(s.x, s.z), 0.01f);
    c.height = std::max(std::abs(height) * s.y, 2 * c.radius);
    c.skin = std::clamp(skinWidth, 0.0f, 0.5f * c.radius);
    return c;
}

void CapsuleMover::Rebuild(const Capsule& c) {
    if (impl_->shape && c == impl_->built) return;
    const float straight = c.height - 2 * c.radius;
    auto shape = std::make_unique<btCapsuleShape>(c.radius, straight);
    auto core = std::make_unique<btCapsuleShape>(c.radius - c.skin, straight);
    impl_->object.setCollisionShape(shape.get());
    impl_->probe.setCollisionShape(core.get());
    impl_->shape = std::move(shape);
    impl_->core = std::move(core);
    impl_->built = c;
}

LayerBits CapsuleMover::Built(const PhysicsWorld& physics) const {
    return physics.colliders_[slot_].layers;
}

void CapsuleMover::Sync(PhysicsWorld& physics, PhysicsCollider& c) {
    if (Layering() != c.layers) {
        // Out of the scene and in again, as a new collider: what it still overlaps is
        // touched anew.
        physics.RemoveCollider(slot_);
        Rebuild(Wanted());
        slot_ = physics.AddMover(*this, impl_->object);
        Place(physics, WorldCentre());
        return;
    }
    const Transform& t = transform();
    bool moved = t.version() != c.syncedVersion || t.parent() != c.syncedParent;
    const Capsule want = Wanted();
    if (!(want == impl_->built)) {
        Rebuild(want);
        physics.RefreshShape(impl_->object);
        moved = true;
    }
    if (moved) Place(physics, WorldCentre());
}

Vec3 CapsuleMover::WorldCentre() const {
    return transform().TransformPoint(center);
}

void CapsuleMover::Place(PhysicsWorld& physics, const Vec3& centre) {
    impl_->object.setWorldTransform(Upright(centre));
    if (slot_ < 0) return;
    physics.bullet().world.updateSingleAabb(&impl_->object);
    PhysicsCollider& c = physics.colliders_[slot_];
    c.syncedVersion = transform().version();
    c.syncedParent = transform().parent();
}

// A capsule meeting the corner of a step touches it with a normal that leans towards the
// capsule, walkable or not; just inside the corner the top is level. A ray down there tells
// the corner from a slope, whose face goes on at the same angle.
bool CapsuleMover::OnRim(PhysicsWorld& physics, const Vec3& point, const Vec3& normal, float& top) {
    constexpr float kInside = 0.02f, kAbove = 0.05f;
    Vec3 inward(-normal.x, 0, -normal.z);
    if (glm::dot(inward, inward) < 1e-8f) return false;
    const Vec3 from = point + glm::normalize(inward) * kInside + Vec3(0, kAbove, 0);
    RaycastHit below;
    if (!physics.CastRay(from, from - Vec3(0, 2 * kAbove, 0), kBlocking, Built(physics),
                         &gameObject(), below))
        return false;
    top = below.point.y;
    return Walkable(below.normal) && glm::dot(below.normal, normal) < 0.99f &&
           top >= point.y - kInside;
}

bool CapsuleMover::Walkable(const Vec3& normal) const {
    const float limit = glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f));
    return normal.y >= std::cos(limit) - 1e-4f;
}

// Gravity and the walk come together in one delta: first a step's height up (only when
// walking on ground), then across, sliding along walls and up gentle slopes, then down by
// the fall and the step's height again, which keeps the mover on ground that drops away
// under it no further than a step. A step that ends anywhere but on ground (a ledge too
// high, the mover sliding off its corner) is taken back and the move made flat.
void CapsuleMover::Move(const Vec3& delta) {
    if (!isActiveAndEnabled()) return;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    Transform& t = transform();
    if (!physics || !impl_ || slot_ < 0) {
        t.SetPosition(t.position() + delta);
        grounded_ = false;
        lastHitNormal_ = Vec3(0);
        return;
    }
    physics->SyncPoses();
    const Vec3 start = WorldCentre();
    stepTop_ = start.y - 0.5f * impl_->built.height + std::max(stepOffset, 0.0f);
    const bool walking = grounded_ && delta.x * delta.x + delta.z * delta.z > kMinMove * kMinMove;

    Vec3 from = start;
    Depenetrate(*physics, from);
    Vec3 centre = from;
    if (!walking || stepOffset <= 0 || !Pass(*physics, centre, delta, stepOffset)) {
        centre = from;
        Pass(*physics, centre, delta, 0);
    }

    t.SetPosition(t.position() + (centre - start));
    Place(*physics, centre);
}

bool CapsuleMover::Pass(PhysicsWorld& physics, Vec3& centre, const Vec3& delta, float lift) {
    grounded_ = false;
    lastHitNormal_ = Vec3(0);
    const float up = std::max(delta.y, 0.0f);
    const float raised = SweepUp(physics, centre, up + lift, up > 0);
    SlideAlong(physics, centre, Vec3(delta.x, 0, delta.z), Slide::Across);
    const float drop = std::max(raised - up, 0.0f) + std::max(-delta.y, 0.0f);
    return SettleDown(physics, centre, drop, delta.y <= 0);
}

void CapsuleMover::Depenetrate(PhysicsWorld& physics, Vec3& centre) {
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        impl_->probe.setWorldTransform(Upright(centre));
        const Vec3 push = physics.Penetration(impl_->probe, Built(physics), &gameObject());
        const float depth = glm::length(push);
        if (depth < kMinMove) return;
        // Out to where a sweep would have stopped: the capsule flush, its core a skin off.
        centre += push * ((depth + impl_->built.skin) / depth);
    }
}

float CapsuleMover::SweepUp(PhysicsWorld& physics, Vec3& centre, float distance, bool record) {
    if (distance <= 0) return 0;
    const float skin = impl_->built.skin;
    const float reach = distance + 2 * skin;
    PhysicsWorld::SweepHit hit;
    if (!physics.Sweep(*impl_->core, centre, centre + Vec3(0, reach, 0), kBlocking, Built(physics),
                       &gameObject(), hit)) {
        centre.y += distance;
        return distance;
    }
    const float travel = Advance(hit.fraction * reach, kUp, hit.normal, skin, distance);
    centre.y += travel;
    if (record && travel < distance) lastHitNormal_ += hit.normal;
    return travel;
}

void CapsuleMover::SlideAlong(PhysicsWorld& physics, Vec3& centre, Vec3 motion, Slide mode) {
    const Vec3 wish = motion;
    const float skin = impl_->built.skin;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kMinMove) return;
        const Vec3 direction = motion / length;
        const float reach = length + 2 * skin;
        PhysicsWorld::SweepHit hit;
        if (!physics.Sweep(*impl_->core, centre, centre + direction * reach, kBlocking,
                           Built(physics), &gameObject(), hit)) {
            centre += motion;
            return;
        }
        const float travel = Advance(hit.fraction * reach, direction, hit.normal, skin, length);
        centre += direction * travel;
        lastHitNormal_ += hit.normal;
        Vec3 n = hit.normal;
        if (mode == Slide::Down && Walkable(n)) {
            grounded_ = true;
            return;
        }
        // The corner of a step higher than a step is as good as a wall.
        float top = 0;
        const bool wall = !Walkable(n) || (mode == Slide::Across &&
                                           OnRim(physics, hit.point, n, top) && top > stepTop_);
        if (mode == Slide::Across && wall) {
            // A wall: slide along it level, never up it.
            n.y = 0;
            if (glm::dot(n, n) < 1e-8f) return;
            n = glm::normalize(n);
        }
        motion = direction * (length - travel);
        motion -= n * glm::dot(motion, n);
        // Into a corner: stop rather than bounce back the way it came.
        if (glm::dot(motion, wish) <= 0) return;
    }
}

bool CapsuleMover::SettleDown(PhysicsWorld& physics, Vec3& centre, float distance, bool probe) {
    if (distance <= 0 && !probe) return false;
    const float skin = impl_->built.skin;
    // Ground up to a skin below the capsule still holds it.
    const float reach = distance + 3 * skin;
    PhysicsWorld::SweepHit hit;
    if (!physics.Sweep(*impl_->core, centre, centre - Vec3(0, reach, 0), kBlocking, Built(physics),
                       &gameObject(), hit)) {
        centre.y -= distance;
        return false;
    }
    const float hitDistance = hit.fraction * reach;
    const float travel = Advance(hitDistance, -kUp, hit.normal, skin, distance);
    centre.y -= travel;
    if (travel < distance) lastHitNormal_ += hit.normal;
    if (Walkable(hit.normal)) {
        grounded_ = probe && hitDistance - travel <= 3 * skin;
        return grounded_;
    }
    if (float top = 0; OnRim(physics, hit.point, hit.normal, top) && top <= stepTop_) {
        grounded_ = probe;
        return probe;
    }
    // Too steep to stand on: slide down it with what is left of the fall.
    Vec3 rest(0, travel - distance, 0);
    rest -= hit.normal * glm::dot(rest, hit.normal);
    SlideAlong(physics, centre, rest, Slide::Down);
    return false;
}

}  // namespace tv
