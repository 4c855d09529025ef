/*
 * Draws 3000 random pairs of turned boxes and puts each to two judges: the engine's yes-or-no
 * overlap test and Bullet's GJK distance, whose sign gives the expected answer. Both get the same
 * transforms and half extents, so a mismatch points at the overlap test and not at the input.
 */
#include "engine/physics/BoxOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// Bullet's own distance between two boxes: below zero when they overlap.
float GjkDistance(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                  const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&a, &b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // A pair without a result gets a huge distance, so it counts as apart and is still compared.
    return out.m_hasResult ? out.m_distance : 1e9f;
}

// Turned boxes of every shape, touching, crossing edge over edge or apart: the quick test
// agrees with Bullet's distance everywhere but within a hair of touching.
TEST(BoxOverlap, AgreesWithBulletsDistanceForTurnedBoxes) {
    // The fixed seed makes a build draw the same pairs on each run, so the index in a failure
    // message can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.05f, 2.0f), place(-2.0f, 2.0f), angle(-3.2f, 3.2f);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 ha(size(random), size(random), size(random));
        const btVector3 hb(size(random), size(random), size(random));
        btBoxShape a(ha), b(hb);
        // Bullet shrinks a box by its margin and adds that back as a rounded shell. With no margin
        // the corners stay sharp, like the box the half extents describe.
        a.setMargin(0);
        b.setMargin(0);
        btQuaternion qa, qb;
        qa.setEulerZYX(angle(random), angle(random), angle(random));
        qb.setEulerZYX(angle(random), angle(random), angle(random));
        const btTransform ta(qa, btVector3(place(random), place(random), place(random)));
        const btTransform tb(qb, btVector3(place(random), place(random), place(random)));
        const float d = GjkDistance(a, ta, b, tb);
        // This close to touching, rounding alone can flip the sign, so the pair is neither
        // compared nor counted.
        if (std::abs(d) < 1e-3f) continue;
        ASSERT_EQ(tv::bt::BoxesOverlap(ta, ha, tb, hb), d < 0) << i << " distance " << d;
        (d < 0 ? overlapping : apart)++;
    }
    // Guards the sample itself: agreement would prove little if nearly all pairs fell on one side.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

}  // namespace
