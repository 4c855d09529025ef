// A dead fighter takes no more presses: the hero during his game over, a zombie as it sinks.
#include "engine/anim/Animator.h"
#include "tests/game/combos/ArenaFixture.h"

namespace game::test {
namespace {

TEST_F(ArenaFixture, ADeadHeroStartsNoAttack) {
    Load("Arena");
    CharacterControl& hero = Hero();
    CharacterControl& zombie = Target();
    // Taking off exactly the energy he has kills him whatever the arena gives him. A hero still
    // alive would make every check below meaningless, so the test stops there.
    hero.AddEnegy(-hero.Enegy, false);
    ASSERT_TRUE(hero.IsDie());
    const int32_t zombieEnegy = zombie.Enegy;
    const double start = Now();

    hero.ClickAction1();
    hero.ClickKick();
    hero.ClickDash();
    hero.ClickAction2();
    hero.ClickAction3();
    hero.ClickAction4();
    // The presses all come at one moment with no frame between them; the two seconds let a late
    // effect show.
    RunThrough(start + 2.0);

    EXPECT_EQ(zombie.Enegy, zombieEnegy);
    // The kick has no flag here, so its counter below stands for it.
    EXPECT_FALSE(hero.buttonAction1 || hero.buttonAction2 || hero.buttonAction3 ||
                 hero.buttonAction4 || hero.buttonDash);
    EXPECT_EQ(hero.normalAttackCount + hero.kickAttackCount, 0);
    for (const char* p : {"attack_normal", "kick", "dash", "dodge", "attack_special"})
        EXPECT_EQ(AnimInt(hero, p), 0) << p;
    EXPECT_EQ(hero.motionType, MotionType::Die);
}

TEST_F(ArenaFixture, ADeadZombieStrikesNoMore) {
    Load("Arena");
    CharacterControl& hero = Hero();
    CharacterControl& zombie = Target();
    zombie.AddEnegy(-zombie.Enegy, false);
    ASSERT_TRUE(zombie.IsDie());
    const int32_t heroEnegy = hero.Enegy;
    const double start = Now();

    zombie.ClickActionJombie();
    zombie.ClickActionJombie2();
    zombie.ClickActionJombie3();
    // Long enough for the slowest attack: a living zombie's third one opens its window at 1.1 s
    // and ends at 2.5 s.
    RunThrough(start + 2.5);

    EXPECT_EQ(hero.Enegy, heroEnegy);
    // The first two attacks share buttonAction2, so two flags cover all three calls.
    EXPECT_FALSE(zombie.buttonAction2 || zombie.buttonAction3);
    EXPECT_EQ(AnimInt(zombie, "attack_special"), 0);
}

}  // namespace
}  // namespace game::test
