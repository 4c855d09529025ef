#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/ComponentType.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// Walks its mover the way the hero's frame update does: the joystick direction plus the
// world's gravity, times a speed and the frame time.
struct Walk : tv::Component {
    tv::Vec3 direction{0, 0, 0};
    float speed = 5;
    void Update() override {
        const tv::Vec3 gravity = world().GetSystem<tv::PhysicsWorld>()->gravity();
        GetComponent<tv::CapsuleMover>()->Move((direction + gravity) * speed *
                                               world().time().deltaTime());
    }
};

struct Street : PhysicsFixture {
    tv::Object& ground = Ground();
    tv::CapsuleMover& hero = Walker({0, 0, 0});
    Walk& walk = *hero.gameObject().AddComponent<Walk>();
    tv::Vec3 feet() const { return hero.transform().position(); }
};

TEST(CapsuleMover, FallsOntoTheGroundAndStaysOnIt) {
    Street s;
    s.hero.transform().SetPosition({0, 3, 0});
    s.Frames(60);
    ExpectNear(s.feet(), {0, 0, 0}, 0.01f);
    EXPECT_TRUE(s.hero.isGrounded());
    EXPECT_GT(s.hero.lastHitNormal().y, 0.99f);

    // Walking on, it keeps to the ground.
    s.walk.direction = {1, 0, 0};
    s.Frames(60);
    ExpectNear(s.feet(), {5, 0, 0}, 0.01f);
    EXPECT_TRUE(s.hero.isGrounded());
}

TEST(CapsuleMover, StopsAtAWallAndSlidesAlongIt) {
    Street s;
    s.Box("Wall", {3, 2, 0}, {1, 4, 40}, false);  // its near face at x = 2.5
    s.walk.direction = glm::normalize(tv::Vec3(1, 0, 1));
    s.Frames(120);
    // Flush with the wall, the along-wall part of each step kept, still on the ground.
    EXPECT_NEAR(s.feet().x, 2.0f, 0.01f);
    EXPECT_NEAR(s.feet().z, 10 * std::sqrt(0.5f), 0.02f);
    EXPECT_NEAR(s.feet().y, 0, 0.01f);
    EXPECT_TRUE(s.hero.isGrounded());
    EXPECT_LT(s.hero.lastHitNormal().x, -0.99f);
}

struct Obstacle {
    const char* name;
    std::function<void(PhysicsFixture&)> build;
    bool climbed;
};

class Obstacles : public ::testing::TestWithParam<Obstacle> {};

// A step no higher than stepOffset (0.3) and a slope within slopeLimit (45 degrees) are
// walked onto; anything higher or steeper is a wall.
TEST_P(Obstacles, AreClimbedOnlyWithinTheStepAndSlopeLimits) {
    Street s;
    GetParam().build(s);
    s.walk.direction = {1, 0, 0};
    s.Frames(90);
    if (GetParam().climbed) {
        EXPECT_GT(s.feet().x, 3.0f);
        EXPECT_GT(s.feet().y, 0.15f);
        EXPECT_TRUE(s.hero.isGrounded());
    } else {
        EXPECT_LT(s.feet().x, 1.0f);
        EXPECT_NEAR(s.feet().y, 0, 0.01f);
    }
}

// A box whose top is at `height`, starting at x = 1.
void Step(PhysicsFixture& f, float height) {
    f.Box("Step", {6, height - 0.5f, 0}, {10, 1, 10}, false);
}

// A ramp rising at `degrees` from x = 1 on the ground.
void Ramp(PhysicsFixture& f, float degrees) {
    const float a = glm::radians(degrees);
    const tv::Vec3 along(std::cos(a), std::sin(a), 0), up(-std::sin(a), std::cos(a), 0);
    tv::Object& ramp =
        f.Box("Ramp", tv::Vec3(1, 0, 0) - 0.5f * up + 10.0f * along, {20, 1, 10}, false);
    ramp.transform().SetEulerAngles({0, 0, degrees});
}

INSTANTIATE_TEST_SUITE_P(
    CapsuleMover, Obstacles,
    ::testing::Values(Obstacle{"LowStep", [](PhysicsFixture& f) { Step(f, 0.2f); }, true},
                      Obstacle{"StepAtTheLimit", [](PhysicsFixture& f) { Step(f, 0.28f); }, true},
                      Obstacle{"HighStep", [](PhysicsFixture& f) { Step(f, 0.45f); }, false},
                      Obstacle{"GentleRamp", [](PhysicsFixture& f) { Ramp(f, 25); }, true},
                      Obstacle{"SteepRamp", [](PhysicsFixture& f) { Ramp(f, 60); }, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CapsuleMover, SeesWallsMovedInTheSameFrameAndIsPushedOutOfThem) {
    Street s;
    s.Frames(1);
    tv::Object& crate = s.Box("Crate", {-20, 1, 0}, {1, 2, 4}, false);

    crate.transform().SetPosition({2, 1, 0});
    s.hero.Move({5, 0, 0});
    EXPECT_NEAR(s.feet().x, 1.0f, 0.01f);

    // Pushed into the mover by someone else: the next move starts by getting out.
    crate.transform().SetPosition({1.3f, 1, 0});
    s.hero.Move({0, -0.1f, 0});
    EXPECT_NEAR(s.feet().x, 0.3f, 0.02f);
    EXPECT_TRUE(s.hero.isGrounded());

    s.hero.SetEnabled(false);
    s.hero.Move({-5, 0, 0});
    EXPECT_NEAR(s.feet().x, 0.3f, 0.02f);
}

}  // namespace
