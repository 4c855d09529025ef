/*
 * Decides which pairs of collision objects Bullet tests and how. The constructor installs
 * PairFilter in the pair cache, where pairs are refused by group or by shared character; pairs
 * that get through reach NearCallback, which answers box triggers with a yes or no in boxOverlaps
 * and passes the rest to Bullet's own contact generation. User indices are the slots that tie
 * Bullet objects to entries in colliders.
 */
#include "engine/physics/BulletScene.h"

#include "engine/physics/BoxOverlap.h"

namespace tv {

BulletScene::BulletScene() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
    if (!collision_group::Meets(a->m_collisionFilterGroup, a->m_collisionFilterMask,
                                b->m_collisionFilterGroup, b->m_collisionFilterMask))
        return false;
    const int sa = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
    const int sb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
    // Until colliders is set, or when an object has a negative index and so no slot, the group
    // test alone decides.
    if (!colliders || sa < 0 || sb < 0) return true;
    return !(*colliders)[size_t(sa)].SameCharacterAs((*colliders)[size_t(sb)]);
}

BulletScene::Dispatcher::Dispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
    setNearCallback(&NearCallback);
    boxOverlaps.reserve(1024);
}

void BulletScene::Dispatcher::NearCallback(btBroadphasePair& pair,
                                           btCollisionDispatcher& dispatcher,
                                           const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    if (!trigger || sa->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        sb->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const auto* boxA = static_cast<const btBoxShape*>(sa);
    const auto* boxB = static_cast<const btBoxShape*>(sb);
    // The margin is part of the box, so leaving it out would test a smaller shape. Results are
    // only appended here, so the list has to be emptied between steps.
    if (bt::BoxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(),
                         b->getWorldTransform(), boxB->getHalfExtentsWithMargin()))
        static_cast<Dispatcher&>(dispatcher)
            .boxOverlaps.push_back({a->getUserIndex(), b->getUserIndex()});
}

void BulletScene::DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // The step does not move sleeping bodies, so their bounds still hold.
        if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
    }
}

}  // namespace tv
