#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Root motion follows the world rotation: the stage is turned to face +x, the hero on it
// is not turned himself.
struct Dasher : AnimFixture {
    tv::Object& stage = world.CreateObject("Stage");
    tv::Animator& hero = MakeCharacter();
    explicit Dasher(int dash = 1) {
        stage.transform().SetPosition({10, 0, 0});
        stage.transform().SetEulerAngles({0, 90, 0});
        hero.transform().SetParent(&stage.transform(), false);
        hero.SetInteger("dash", dash);  // Dash: 8 units a second forward; 2 plays it at half rate
        world.Step(0);
    }
    tv::Vec3 position() const { return hero.transform().position(); }
};

void ExpectNear(const tv::Vec3& a, const tv::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(RootMotion, MovesTheObjectOnlyWhileSwitchedOn) {
    Dasher d;
    d.Frames(4);
    ExpectNear(d.position(), {10, 0, 0});

    d.hero.applyRootMotion = true;
    d.Frames(2);  // 0.25 s at 8 units a second, forward being +x in the world
    ExpectNear(d.position(), {12, 0, 0});

    d.hero.applyRootMotion = false;
    d.Frames(2);
    ExpectNear(d.position(), {12, 0, 0});
}

TEST(RootMotion, GoesWithTheClipRate) {
    struct Case {
        int dash;
        float speed;
        float distance;  // in 0.25 s
    };
    for (const Case& c : {Case{1, 1, 2}, Case{1, 0.5f, 1}, Case{2, 1, 1}, Case{1, 0, 0}}) {
        Dasher d(c.dash);
        d.hero.applyRootMotion = true;
        d.hero.speed = c.speed;
        d.Frames(2);
        ExpectNear(d.position(), {10 + c.distance, 0, 0});
    }
}

TEST(RootMotion, BlendsThroughAFadeAndStopsInAStillState) {
    Dasher d;
    d.hero.applyRootMotion = true;
    d.hero.SetInteger("dash", 0);
    d.Frames(1);  // into Idle, fading: half the dash's speed
    ExpectNear(d.position(), {10.5f, 0, 0});
    d.Frames(3);  // Idle's clip has no root motion
    ExpectNear(d.position(), {10.5f, 0, 0});
}

// A hero dashing at a wall: his capsule mover stops him at it; without one (or with it
// switched off) the transform goes straight through.
TEST(RootMotion, GoesThroughTheCapsuleMoverWhenThereIsOne) {
    for (const bool moverOn : {true, false}) {
        AnimFixture f;
        f.world.AddSystem<tv::PhysicsWorld>();
        tv::Object& ground = f.world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<tv::BoxVolume>()->size = {40, 1, 40};
        tv::Object& wall = f.world.CreateObject("Wall");
        wall.transform().SetPosition({3, 2, 0});
        wall.AddComponent<tv::BoxVolume>()->size = {1, 4, 10};

        tv::Animator& hero = f.MakeCharacter();
        hero.transform().SetEulerAngles({0, 90, 0});
        hero.gameObject().AddComponent<tv::CapsuleMover>()->SetEnabled(moverOn);
        hero.SetInteger("dash", 1);
        hero.applyRootMotion = true;
        f.Frames(8);  // 8 units at the wall, whose face is at x = 2.5

        const tv::Vec3 at = hero.transform().position();
        if (moverOn) {
            EXPECT_NEAR(at.x, 2.0f, 0.1f);  // the capsule's radius short of the wall
            EXPECT_NEAR(at.y, 0.0f, 0.1f);
        } else {
            ExpectNear(at, {8, 0, 0});
        }
    }
}

// The animator on the model, as in the game's templates: root motion moves the whole
// character, and the model stays where it sits on it.
TEST(RootMotion, MovesTheTargetNamedByContent) {
    tv::ContentLibrary content(TORVANE_FIXTURES_DIR "/anim");
    AnimFixture f;
    std::string error;
    const tv::Template* zombie = content.FindTemplate("zombie", error);
    ASSERT_NE(zombie, nullptr) << error;
    tv::Object* root = f.world.Instantiate(*zombie, {0, 0, 5}, tv::QuatFromEuler({0, -90, 0}));
    ASSERT_NE(root, nullptr);
    tv::Animator* a = root->GetComponentInChildren<tv::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rootMotionTarget.Get(), &root->transform());

    a->SetInteger("dash", 1);
    a->applyRootMotion = true;
    f.Frames(2);  // 0.25 s at 8 units a second, forward being -x
    ExpectNear(root->transform().position(), {-2, 0, 5});
    ExpectNear(a->transform().localPosition(), {0, 0, 0});
}

}  // namespace
