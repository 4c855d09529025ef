/*
 * Loads scenes from the physics fixture directory into a stepped world and checks what comes out.
 * One test reads the components back field by field and counts the colliders, one steps the scene
 * to see that bodies and the mover rest on its ground, and one expects a bad scene to be refused
 * with messages naming the fields. The scene source has to be set before a scene is loaded by
 * name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/MeshVolume.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// The base is built first, so the world and its physics system exist by the time the constructor
// loads the scene. A failed load is recorded with its error text but does not end the test.
struct Street : PhysicsFixture {
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/physics"};
    Street() {
        world.SetSceneSource(&content);
        std::string error;
        EXPECT_TRUE(world.LoadSceneNow("Street", &error)) << error;
    }
    tv::Object& Get(std::string_view path) {
        tv::Object* o = world.Find(path, true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST(Content, LoadsEveryPhysicsComponentWithItsFields) {
    Street s;
    const auto& mover = *s.Get("Hero").GetComponent<tv::CapsuleMover>();
    EXPECT_EQ(mover.radius, 0.4f);
    EXPECT_EQ(mover.height, 1.8f);
    EXPECT_EQ(mover.center, tv::Vec3(0, 0.9f, 0));
    EXPECT_EQ(mover.stepOffset, 0.25f);
    EXPECT_EQ(mover.skinWidth, 0.05f);
    EXPECT_EQ(mover.slopeLimit, 40.0f);
    EXPECT_EQ(mover.layer, tv::CollisionLayer{1});
    EXPECT_EQ(mover.collidesWith, tv::Layers({0, 4}));

    const auto& body = *s.Get("Hero/Body").GetComponent<tv::BoxVolume>();
    EXPECT_TRUE(body.trigger);
    EXPECT_EQ(body.size, tv::Vec3(0.6f, 1.8f, 0.6f));
    EXPECT_EQ(body.center, tv::Vec3(0, 0.9f, 0));
    EXPECT_EQ(body.layer, tv::CollisionLayer{1});
    EXPECT_EQ(body.collidesWith, tv::Layers({0, 4}));

    tv::Object& zombie = s.Get("Zombie");
    const auto& rb = *zombie.GetComponent<tv::PhysicsBody>();
    EXPECT_EQ(rb.mass, 70.0f);
    EXPECT_TRUE(rb.useGravity);
    EXPECT_EQ(rb.drag, 0.1f);
    EXPECT_EQ(rb.angularDrag, 0.5f);
    EXPECT_TRUE(rb.freezeRotation);
    EXPECT_EQ(rb.layer, tv::CollisionLayer{3});
    EXPECT_EQ(rb.collidesWith, tv::Layers({0, 2}));
    // The trigger capsule keeps its own list of layers, {2}, apart from the {0, 2} of the body on
    // the same object.
    const auto& capsule = *zombie.GetComponent<tv::CapsuleVolume>();
    EXPECT_TRUE(capsule.trigger);
    EXPECT_EQ(capsule.radius, 0.3f);
    EXPECT_EQ(capsule.height, 1.7f);
    EXPECT_EQ(capsule.layer, tv::CollisionLayer{3});
    EXPECT_EQ(capsule.collidesWith, tv::Layers({2}));
    // Asking for the base type gives the box, although the object carries a capsule too.
    EXPECT_EQ(zombie.GetComponent<tv::Volume>(), zombie.GetComponent<tv::BoxVolume>());

    const auto& head = *s.Get("Head").GetComponent<tv::MeshVolume>();
    EXPECT_TRUE(head.registered());
    EXPECT_EQ(head.layer, tv::CollisionLayer{0});
    EXPECT_EQ(head.collidesWith, tv::AllLayers());
    // A volume that is loaded switched off is not in the physics scene; it would make the count
    // below seven.
    EXPECT_FALSE(s.Get("Switched Off").GetComponent<tv::BoxVolume>()->enabled());
    // Terrain, mover, hero body, zombie body and its trigger, the head.
    EXPECT_EQ(s.physics.ColliderCount(), 6u);

    // A new scene takes the old one's volumes out of the physics scene.
    std::string error;
    ASSERT_TRUE(s.world.LoadSceneNow("Street", &error)) << error;
    // Old colliders left behind would show here as 6 + 6 = 12.
    EXPECT_EQ(s.physics.ColliderCount(), 6u);
}

TEST(Content, TheLoadedStreetHoldsWhatFallsOntoIt) {
    Street s;
    // 150 frames of 1/60 s are 2.5 s, time for the bodies to fall and settle.
    s.Frames(150);
    EXPECT_NEAR(s.Get("Zombie").transform().position().y, 0, 0.02f);
    EXPECT_NEAR(s.Get("Head").transform().position().y, 0.2f, 0.02f);
    auto& hero = *s.Get("Hero").GetComponent<tv::CapsuleMover>();
    // The ground stops the 0.2 downward part while the 0.5 along x is kept, which brings the hero
    // to x = -2.5 with its feet still at 0.
    hero.Move({0.5f, -0.2f, 0});
    EXPECT_TRUE(hero.isGrounded());
    ExpectNear(hero.transform().position(), {-2.5f, 0, 0}, 0.01f);
}

TEST(Content, ALayerPastTheLastIsAnErrorNamingItsField) {
    // The plain fixture is used because Street would load its own scene first and expect that to
    // succeed.
    PhysicsFixture f;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/physics"};
    f.world.SetSceneSource(&content);
    std::string error;
    EXPECT_FALSE(f.world.LoadSceneNow("BadLayers", &error));
    // The number in brackets tells which entry of the list is bad. Both messages come from one
    // load, so reading must go on past the first bad field.
    EXPECT_THAT(error, ::testing::HasSubstr("Hero: CapsuleMover.collidesWith[1]: unknown enum"));
    EXPECT_THAT(error, ::testing::HasSubstr("Hero: BoxVolume.layer: unknown enum"));
}

}  // namespace
