#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsCollider.h"

namespace tv {

// The Bullet objects behind one PhysicsWorld, built in the order they depend on each other.
struct BulletScene {
    // Two colliders (by slot) found overlapping in the last step without contact points.
    struct Overlap {
        int32_t slotA, slotB;
    };

    // Triggers only ask whether they overlap. A trigger box against another box is answered
    // by a separating-axis test instead of a full contact manifold: the bulk of a fight's
    // pairs are such boxes (body volumes, attack volumes).
    class Dispatcher : public btCollisionDispatcher {
    public:
        explicit Dispatcher(btCollisionConfiguration* config);
        std::vector<Overlap> boxOverlaps;

    private:
        static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info);
    };

    // Volumes, movers and kinematic bodies are pushed into the broadphase when their
    // transforms change (see PhysicsWorld::SyncTransforms); only the bodies the simulation
    // moves need their bounds refreshed by the step, which spares every idle trigger.
    class DynamicsWorld : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
    };

    // Keeps the parts of one character out of the pair cache: they overlap for good and never
    // touch (see PhysicsCollider::SameCharacterAs).
    class PairFilter : public btOverlapFilterCallback {
    public:
        const std::vector<PhysicsCollider>* colliders = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    BulletScene();

    PairFilter filter;  // first in, last out: the pair cache asks it until the end
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace tv
