// The sparring zombie's three attacks against the hero in the arena. Each row asks for one
// attack at 0 s and for an attack that shares its busy flag at 0.5 s (ignored), while the
// hero swings his sword at 0.1 s (window 0.3 s to 0.6 s) to show when the zombie can be hurt.
#include <fmt/format.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/game/combos/ArenaFixture.h"

namespace game::test {
namespace {

struct AttackRow {
    const char* name;
    void (CharacterControl::*attack)();
    void (CharacterControl::*again)();  // same busy flag
    bool CharacterControl::*busy;
    const char* volume;
    double open, close;  // the window, seconds after the call
    int32_t power;
    MotionType motion;        // right after the call
    MotionType motionBefore;  // the frame before the end
    double end;               // Idle, busy flag clear, "attack_special" 0
    int32_t swordDamage;      // what the hero's sword takes off the zombie meanwhile
};

void PrintTo(const AttackRow& row, std::ostream* os) {
    *os << row.name;
}

const AttackRow kAttacks[] = {
    // Attack 1 can be hurt: the sword's blow makes it flinch, and the flinch ends in Idle.
    {"Attack1", &CharacterControl::ClickActionJombie, &CharacterControl::ClickActionJombie2,
     &CharacterControl::buttonAction2, "Target/Action1", 0.4, 0.75, 10, MotionType::Action2,
     MotionType::Idle, 1.0, 10},
    {"Attack2", &CharacterControl::ClickActionJombie2, &CharacterControl::ClickActionJombie,
     &CharacterControl::buttonAction2, "Target/Action2", 0.4, 0.75, 15, MotionType::Action3,
     MotionType::Action3, 1.0, 0},
    // A 1 s wind-up, then the leap's window, which outlasts the attack by 0.4 s.
    {"Attack3", &CharacterControl::ClickActionJombie3, &CharacterControl::ClickActionJombie3,
     &CharacterControl::buttonAction3, "Target/Action2", 1.1, 2.9, 20, MotionType::Action4,
     MotionType::Action4, 2.5, 0},
};

class ZombieAttack : public ArenaFixture, public ::testing::WithParamInterface<AttackRow> {};

TEST_P(ZombieAttack, OpensItsWindowAndEndsOnTime) {
    const AttackRow& row = GetParam();
    Load("Arena");
    CharacterControl& zombie = Target();
    CharacterControl& hero = Hero();
    tv::Object& volume = Object(row.volume);
    const double start = Now();
    const auto since = [&] { return Now() - start; };

    (zombie.*row.attack)();
    EXPECT_EQ(zombie.motionType, row.motion);
    EXPECT_TRUE(zombie.*row.busy);

    std::vector<std::pair<double, double>> windows;  // when the volume was active
    std::vector<std::pair<double, int32_t>> hurts;   // the hero's losses
    int32_t swordDamage = 0;
    int32_t heroWas = hero.Enegy, zombieWas = zombie.Enegy;
    bool wasOpen = volume.activeSelf();
    while (since() < 3.5) {
        if (std::abs(since() - 0.1) < 1e-6) hero.ClickAction1();
        if (std::abs(since() - 0.5) < 1e-6) (zombie.*row.again)();
        world.Step(kFrame);
        const double t = LastFrame() - start;
        if (volume.activeSelf() != wasOpen) {
            if (!wasOpen)
                windows.push_back({t, -1});
            else
                windows.back().second = t;
            wasOpen = volume.activeSelf();
        }
        if (hero.Enegy < heroWas) hurts.push_back({t, heroWas - hero.Enegy});
        swordDamage += zombieWas - zombie.Enegy;
        heroWas = hero.Enegy;
        zombieWas = zombie.Enegy;

        if (std::abs(t - (row.end - kFrame)) < 1e-6) {
            EXPECT_EQ(zombie.motionType, row.motionBefore) << "before the end";
            EXPECT_TRUE(zombie.*row.busy) << "before the end";
        }
        if (std::abs(t - row.end) < 1e-6) {
            EXPECT_EQ(zombie.motionType, MotionType::Idle);
            EXPECT_FALSE(zombie.*row.busy);
            EXPECT_EQ(AnimInt(zombie, "attack_special"), 0);
        }
    }

    ASSERT_EQ(windows.size(), 1u) << "the second call must be ignored";
    EXPECT_NEAR(windows[0].first, row.open, 1e-6);
    EXPECT_NEAR(windows[0].second, row.close, 1e-6);
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_GE(hurts[0].first, row.open - 1e-6);
    EXPECT_LE(hurts[0].first, row.open + kContactLag + 1e-6);
    EXPECT_EQ(hurts[0].second, row.power);
    EXPECT_EQ(swordDamage, row.swordDamage);
}

INSTANTIATE_TEST_SUITE_P(Combos, ZombieAttack, ::testing::ValuesIn(kAttacks), ByRowName());

// The leap: its wind-up moves nothing; after it the animation carries the zombie, and
// nothing in the attack switches that off again.
TEST_F(ArenaFixture, Attack3LeapsAfterItsWindUp) {
    Load("Arena");
    CharacterControl& zombie = Target();
    const double start = Now();
    zombie.ClickActionJombie3();
    RunThrough(start + 0.99);
    EXPECT_EQ(AnimInt(zombie, "attack_special"), 0);
    EXPECT_FALSE(zombie.animatorModel->applyRootMotion);
    RunThrough(start + 1.0);
    EXPECT_EQ(AnimInt(zombie, "attack_special"), 3);
    EXPECT_TRUE(zombie.animatorModel->applyRootMotion);
    RunThrough(start + 3.0);
    EXPECT_EQ(zombie.motionType, MotionType::Idle);
    EXPECT_TRUE(zombie.animatorModel->applyRootMotion);
}

}  // namespace
}  // namespace game::test
