// A zombie that drops right onto the hero, as the waves may drop one where he stands: it
// falls past him onto the street and gets up there, however still he stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Template.h"
#include "game/stage/CharacterFollow.h"
#include "tests/game/stages/StagesFixture.h"

namespace stages {
namespace {

class DropOnHero : public StagesFixture, public ::testing::Test {};

TEST_F(DropOnHero, TheZombieFallsPastHimOntoTheStreetAndGetsUp) {
    Open(1);
    Frames(1);
    std::string error;
    const tv::Template* drop = content.FindTemplate("zombie_hulk_drop", error);
    ASSERT_NE(drop, nullptr) << error;
    const tv::Vec3 hero = Hero().transform().position();
    tv::Object* zombie =
        world.Instantiate(*drop, hero + tv::Vec3{0, 4.5f, 0}, tv::Quat{1, 0, 0, 0});
    ASSERT_NE(zombie, nullptr);
    auto* control = zombie->GetComponent<game::CharacterControl>();
    ASSERT_TRUE(control->IsDrop);
    // As the waves do when they make it.
    control->characterFollow->Follower = &Hero().gameObject();

    // A second to fall, five to lie and get up, and a little more.
    RunUntil(6.5, [](StagesFixture&) { return false; });
    EXPECT_FALSE(control->IsDrop) << "it never met the street";
    EXPECT_NEAR(zombie->transform().position().y, hero.y, 0.05f);
    EXPECT_GT(control->characterFollow->RoutineCount(), 0u) << "it never got up to pursue";
}

}  // namespace
}  // namespace stages
