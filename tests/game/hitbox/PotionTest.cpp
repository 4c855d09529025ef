// Potions lying in the street, touched by the hero, a zombie or a crate moved onto them.
#include "game/characters/Potion.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

struct PickupRow {
    const char* name;
    const char* visitor;  // moved onto the potion
    const char* potion;
    int32_t energyBefore;  // the hero's
    int32_t energyAfter;
    const char* tag;  // as the potion's log line gives it
    bool taken;
};

const PickupRow kPickups[] = {
    {"HeroHurt", "Hero", "Potion For Hero", 120, 170, "PlayerBody", true},
    {"HeroNearlyFull", "Hero", "Potion For Hero", 180, 200, "PlayerBody", true},
    // A full hero still drinks it: glow, sound and all.
    {"HeroFull", "Hero", "Potion For Hero", 200, 200, "PlayerBody", true},
    {"Zombie", "Zombie", "Potion For Zombie", 120, 120, "EnemyBody", false},
    {"Crate", "Crate", "Potion For Crate", 120, 120, "Untagged", false},
};

class PotionPickup : public HitboxFixture, public ::testing::WithParamInterface<PickupRow> {};

TEST_P(PotionPickup, OnlyTheHeroTakesIt) {
    const PickupRow& row = GetParam();
    Load("Pickups");
    CharacterControl& hero = Character("Hero");
    hero.Enegy = row.energyBefore;
    tv::Ref<tv::Object> potion = &Object(row.potion);
    const tv::Vec3 spot = potion->transform().position();

    const double start = Now();
    Object(row.visitor).transform().SetPosition({spot.x, 0, spot.z});
    // The contact comes with the next physics step.
    world.Step(kFrame);
    EXPECT_EQ(Since(log, start, "W >>> OnTriggerEnter"),
              std::vector<std::string>{std::string("W >>> OnTriggerEnter - Potion: ") + row.tag});
    EXPECT_EQ(hero.Enegy, row.energyAfter);
    EXPECT_EQ(Spawned("Glow").size(), row.taken ? 1u : 0u);
    EXPECT_EQ(Since(trace, start, "sound"),
              row.taken ? std::vector<std::string>{"sound GetPotion"} : std::vector<std::string>{});

    RunFor(0.1 - kFrame - 1e-3);
    EXPECT_TRUE(potion);
    RunFor(2 * kFrame);
    EXPECT_EQ(static_cast<bool>(potion), !row.taken);
}

INSTANTIATE_TEST_SUITE_P(Pickups, PotionPickup, ::testing::ValuesIn(kPickups),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HitboxFixture, PotionHealsOnceWhenBrushedTwice) {
    Load("Pickups");
    CharacterControl& hero = Character("Hero");
    hero.Enegy = 100;
    tv::Transform& at = hero.transform();
    const tv::Vec3 spot = Object("Potion For Hero").transform().position();
    at.SetPosition({spot.x, 0, spot.z});
    world.Step(kFrame);
    at.SetPosition({0, 0, 0});
    world.Step(kFrame);
    at.SetPosition({spot.x, 0, spot.z});
    world.Step(kFrame);
    EXPECT_EQ(hero.Enegy, 150);
}

}  // namespace
}  // namespace game::test
