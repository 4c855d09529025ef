// Questions about the scene between steps: rays for anyone, sweeps and overlaps for the
// capsule mover. Each sees every transform as it is now.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace tv {

namespace {

// With no object to ignore, or no known owner, nothing is skipped.
bool Skips(const Object* owner, const Object* ignore) {
    return ignore && owner && owner->transform().IsChildOf(ignore->transform());
}

// Whether a query asking for `kinds` on `layers` meets this collider.
bool Wanted(const btBroadphaseProxy& proxy, int kinds, LayerBits layers) {
    using namespace collision_group;
    // The query's side is packed just as AddCollider packs a collider's, so kind and layer bits
    // line up.
    return Meets(Pack(kAll, layers.own), Pack(kinds, layers.meets), proxy.m_collisionFilterGroup,
                 proxy.m_collisionFilterMask);
}

// All sixteen bits on both sides: a ray belongs to every layer and meets every layer.
constexpr LayerBits kEveryLayer{0xffff, 0xffff};

}  // namespace

const Object* PhysicsWorld::OwnerObject(const btCollisionObject& object) const {
    const int slot = object.getUserIndex();
    // An object that is not registered has index -1 and no owner.
    if (slot < 0 || size_t(slot) >= colliders_.size()) return nullptr;
    const PhysicsCollider& c = colliders_[slot];
    return c.kind == PhysicsCollider::Kind::Free ? nullptr : &c.owner->gameObject();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers, const Object* ignore) {
    const float length = glm::length(direction);
    // A direction without length cannot be scaled, so the ray misses and `hit` stays as it was.
    // Any other length will do: direction (0, 0, 2) with maxDistance 10 is scaled by 5 and ends 10
    // away.
    if (length <= 0 || maxDistance <= 0) return false;
    SyncPoses();
    using namespace collision_group;
    return CastRay(origin, origin + direction * (maxDistance / length), hitTriggers ? kAll : kSolid,
                   kEveryLayer, ignore, hit);
}

bool PhysicsWorld::CastRay(const Vec3& origin, const Vec3& end, int mask, LayerBits layers,
                           const Object* ignore, RaycastHit& hit) {
    const btVector3 from = bt::ToBt(origin);
    const btVector3 to = bt::ToBt(end);
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const PhysicsWorld* physics;
        const Object* ignore;
        LayerBits layers;
        Callback(const btVector3& a, const btVector3& b, const PhysicsWorld* p, const Object* i,
                 LayerBits l)
            : ClosestRayResultCallback(a, b), physics(p), ignore(i), layers(l) {}
        // Replaces Bullet's own group and mask test. Rejecting an object here, before the exact
        // ray test, keeps an ignored one from hiding what lies behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!Wanted(*proxy, m_collisionFilterMask, layers)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !Skips(physics->OwnerObject(*object), ignore);
        }
    } callback(from, to, this, ignore, layers);
    callback.m_collisionFilterGroup = collision_group::kAll;
    callback.m_collisionFilterMask = mask;
    // Exact on boxes and hulls, where the default cast is off by up to the shape's margin.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bt_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = bt::FromBt(callback.m_hitPointWorld);
    hit.normal = bt::FromBt(callback.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 along the ray, so 0.25 on a ray of length 10 is a distance of
    // 2.5.
    hit.distance = callback.m_closestHitFraction * glm::length(end - origin);
    hit.object = const_cast<Object*>(OwnerObject(*callback.m_collisionObject));
    return true;
}

bool PhysicsWorld::RaycastDown(const Vec3& from, float maxDistance, RaycastHit& hit,
                               const Object* ignore) {
    return Raycast(from, {0, -1, 0}, maxDistance, hit, false, ignore);
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to, int mask,
                         LayerBits layers, const Object* ignore, SweepHit& hit) {
    // Surfaces the shape moves away from or along (it starts touching them) do not stop it.
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* physics;
        const Object* ignore;
        LayerBits layers;
        btVector3 direction;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!Wanted(*proxy, m_collisionFilterMask, layers)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !Skips(physics->OwnerObject(*object), ignore);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorldSpace) override {
            // Bullet may give the normal in the space of the object hit; it must be in world space
            // to compare with the direction of travel.
            const btVector3 n =
                normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Only a surface facing the motion can stop it. Moving along (1, 0, 0), a floor with
            // normal (0, 1, 0) gives 0 and is passed over, while a wall with normal (-1, 0, 0)
            // gives -1 and counts. A sweep of no length gives 0 everywhere and hits nothing.
            // Returning the old fraction leaves the search range as it was.
            if (n.dot(direction) >= 0) return m_closestHitFraction;
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                normal = n;
                // Despite its name, Bullet gives this point in world space for a convex sweep.
                point = r.m_hitPointLocal;
            }
            return m_closestHitFraction;
        }
    } callback;
    callback.physics = this;
    callback.ignore = ignore;
    callback.layers = layers;
    // Left unnormalised, since only the sign of the dot product is used.
    callback.direction = bt::ToBt(to - from);
    callback.m_collisionFilterGroup = collision_group::kAll;
    callback.m_collisionFilterMask = mask;
    // The shape is swept without any rotation, the same at both ends.
    const btQuaternion upright = btQuaternion::getIdentity();
    bt_->world.convexSweepTest(&shape, btTransform(upright, bt::ToBt(from)),
                               btTransform(upright, bt::ToBt(to)), callback, 0);
    // The fraction starts at 1 and drops only on an accepted hit. Leaving here also keeps the zero
    // normal of a clear path from being normalised.
    if (callback.m_closestHitFraction >= 1) return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = glm::normalize(bt::FromBt(callback.normal));
    hit.point = bt::FromBt(callback.point);
    return true;
}

// Tests the probe at its current world transform and returns the push for the deepest overlap
// alone, so a shape caught in several solids may need more than one call. With no overlap the push
// is zero.
Vec3 PhysicsWorld::Penetration(btCollisionObject& probe, LayerBits layers, const Object* ignore) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* physics;
        const Object* ignore;
        LayerBits layers;
        const btCollisionObject* probe;
        // Distances are negative inside a solid, so starting at 0 passes over points that are
        // merely near. Of -0.01 and -0.03, the second is kept.
        btScalar deepest = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!Wanted(*proxy, m_collisionFilterMask, layers)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The probe may itself be in the scene and must not be pushed out of itself.
            return object != probe && !Skips(physics->OwnerObject(*object), ignore);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const btScalar d = cp.getDistance();
            if (d >= deepest) return 0;
            deepest = d;
            // The normal points from the second object towards the first.
            const btScalar side = a->getCollisionObject() == probe ? 1 : -1;
            push = cp.m_normalWorldOnB * (side * -d);
            return 0;
        }
    } callback;
    callback.physics = this;
    callback.ignore = ignore;
    callback.layers = layers;
    callback.probe = &probe;
    using namespace collision_group;
    callback.m_collisionFilterGroup = kAll;
    // Dynamic bodies, other movers and triggers are left out, so they never push the probe.
    callback.m_collisionFilterMask = kStatic | kKinematic;
    bt_->world.contactTest(&probe, callback);
    return bt::FromBt(callback.push);
}

}  // namespace tv
