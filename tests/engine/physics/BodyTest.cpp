/*
 * Checks moving bodies against hand-computed physics: free fall, gravity settings, force modes,
 * kinematic pushing and the fixed step count. The tests set up a scene, run whole frames, then
 * compare transforms, velocities and the contacts written down by each object's log. With the
 * default frame time one frame is one physics step, which is what lets a test turn frame counts
 * into seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentType.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;

// A zombie dropped onto the street: a box on a dynamic body, its feet `height` above ground.
struct Drop : PhysicsFixture {
    // Members are initialised in this order, and `body` is added to `zombie`, so `zombie` has to
    // stay declared before it.
    tv::Object& ground = Ground("City Terrain");
    tv::Object& zombie;
    tv::PhysicsBody& body;
    explicit Drop(float height)
        : zombie(Box("Zombie", {0, height, 0}, {0.6f, 1.8f, 0.6f}, false)),
          body(*zombie.AddComponent<tv::PhysicsBody>()) {
        // Half of the 1.8 height, which lifts the box so that the object's origin is at its feet.
        zombie.GetComponent<tv::BoxVolume>()->center = {0, 0.9f, 0};
    }
};

TEST(Bodies, AFallingBodyFirstTouchesTheGroundAtTheFreeFallTime) {
    for (const float height : {1.0f, 5.0f, 12.0f}) {
        Drop d(height);
        // Fall time in frames, rounded up, plus two seconds to settle. From height 5 the fall
        // takes about 1.01 s, so 61 + 120 = 181 frames.
        d.Frames(int(std::ceil(std::sqrt(2 * height / 9.81f) * 60)) + 120);
        ASSERT_THAT(d.Log(d.zombie).collisions, ElementsAre("City Terrain")) << height;
        EXPECT_THAT(d.Log(d.ground).collisions, ElementsAre("Zombie"));
        // The log stores a step number, so times the step length it is the landing time. The
        // tolerance of one and a half steps is 0.025 s.
        const double landed = double(d.Log(d.zombie).collisionSteps[0]) * d.kDt;
        EXPECT_NEAR(landed, std::sqrt(2 * height / 9.81), 1.5 * d.kDt) << height;
        // At rest on the street, feet on its top, still upright.
        EXPECT_NEAR(d.zombie.transform().position().y, 0, 0.02f) << height;
        EXPECT_NEAR(glm::length(d.body.velocity()), 0, 0.05f) << height;
        EXPECT_NEAR(d.zombie.transform().up().y, 1, 1e-3f);
    }
}

TEST(Bodies, GravityFollowsTheWorldAndTheBody) {
    Drop d(10);
    d.physics.SetGravity({0, -2, 0});
    // One second at -2 gives a speed of -2 after a fall of about 1, so from height 10 the body is
    // still in the air.
    d.Frames(60);
    EXPECT_NEAR(d.body.velocity().y, -2, 0.01f);

    // Switched off (a landed zombie's box and gravity go off, then its pursuit moves it):
    // no fall, no contacts, and its transform places it.
    d.zombie.GetComponent<tv::BoxVolume>()->SetEnabled(false);
    d.body.useGravity = false;
    // Without gravity the body would keep its speed of -2 and sink about 1 in the next 30 frames.
    d.body.SetVelocity({0, 0, 0});
    const float y = d.zombie.transform().position().y;
    d.Frames(30);
    EXPECT_NEAR(d.zombie.transform().position().y, y, 1e-4f);
    // Below the top of the ground, where an enabled box would overlap it.
    d.zombie.transform().SetPosition({3, -0.5f, 0});
    d.Frames(5);
    ExpectNear(d.zombie.transform().position(), {3, -0.5f, 0}, 1e-4f);
    EXPECT_TRUE(d.Log(d.zombie).collisions.empty());
}

struct ForceCase {
    tv::ForceMode mode;
    tv::Vec3 force;
    float mass;
    tv::Vec3 velocity;  // after the next step
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(Forces, ChangeTheVelocityByTheirMode) {
    const ForceCase& c = GetParam();
    PhysicsFixture f;
    tv::Object& head = f.Box("Head", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, false);
    auto* body = head.AddComponent<tv::PhysicsBody>();
    body->mass = c.mass;
    body->useGravity = false;
    // Force and Impulse are divided by mass, the other two are not; Force and Acceleration also
    // act over one step of 1/60 s. So force -50 on mass 2 gives -50 / 2 / 60, about -0.417, while
    // acceleration 6 gives 0.1 whatever the mass.
    body->AddForce(c.force, c.mode);
    f.Frames(1);
    ExpectNear(body->velocity(), c.velocity, 1e-4f);
    f.Frames(1);  // a force acts for one step only
    ExpectNear(body->velocity(), c.velocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Forces,
    ::testing::Values(ForceCase{tv::ForceMode::Force, {-50, 0, 0}, 2, {-50.0f / 2 / 60, 0, 0}},
                      ForceCase{tv::ForceMode::Acceleration, {0, 0, 6}, 3, {0, 0, 0.1f}},
                      ForceCase{tv::ForceMode::Impulse, {4, 2, 0}, 2, {2, 1, 0}},
                      ForceCase{tv::ForceMode::VelocityChange, {1, 0, 0}, 5, {1, 0, 0}}));

TEST(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsFixture f;
    tv::Object& door = f.Box("Door", {0, 1, 0}, {1, 2, 1}, false);
    auto* kinematic = door.AddComponent<tv::PhysicsBody>();
    // Zero mass makes the body kinematic. The impulse that follows must leave no trace, or the
    // door would not end at exactly 1.5.
    kinematic->mass = 0;
    kinematic->AddForce({100, 0, 0}, tv::ForceMode::Impulse);
    tv::Object& crate = f.Box("Crate", {2, 1, 0}, {1, 1, 1}, false);
    crate.AddComponent<tv::PhysicsBody>()->useGravity = false;
    for (int i = 1; i <= 30; ++i) {
        // The door's right face starts at 0.5 and reaches the crate's left face, at 1.5, when i =
        // 20. The last ten moves push the crate.
        door.transform().SetPosition({0.05f * float(i), 1, 0});
        f.Frames(1);
    }
    EXPECT_NEAR(door.transform().position().x, 1.5f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 2.0f);
    EXPECT_THAT(f.Log(crate).collisions, ElementsAre("Door"));
}

TEST(Bodies, StepsRunOnScaledTime) {
    Drop d(50);
    d.Frames(4, 1.0 / 120);
    EXPECT_EQ(d.physics.stepCount(), 2u);
    d.world.SetTimeScale(0);
    d.Frames(10);
    EXPECT_EQ(d.physics.stepCount(), 2u);
    d.world.SetTimeScale(1);
    d.Frames(1, 0.5);  // a hitch: at most the cap, the rest is dropped
    EXPECT_EQ(d.physics.stepCount(), 2u + uint64_t(d.physics.maxStepsPerFrame()));
    // One ordinary frame adds one step, so the time dropped in the hitch is not caught up later.
    d.Frames(1);
    EXPECT_EQ(d.physics.stepCount(), 3u + uint64_t(d.physics.maxStepsPerFrame()));
}

}  // namespace
