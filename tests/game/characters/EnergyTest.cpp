/*
 * Checks how a fighter's energy moves between the save, his memory and his bar, and what death and
 * the idle animation do to his chains. Most tests load a scene and run a frame before they look,
 * because the hero takes his energy from the store in that time. Changes made in a fight stay in
 * the hero until SaveEnegy writes them, and the next scene load reads the store again. The hero's
 * bar is measured against 200, while the zombie keeps out of the store and measures his bar
 * against his own starting energy.
 */
#include <climits>
#include <optional>

#include "engine/core/ComponentType.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/characters/PlayerUI.h"
#include "tests/game/characters/HeroFixture.h"

namespace herotest {
namespace {

using game::CharacterControl;
using game::MotionType;

struct StoredCase {
    std::optional<int> stored;  // what the save holds before the stage loads
    int energy;                 // the hero's energy after his first frame
    int storedAfter;            // what the save holds then
};

class StoredEnergy : public HeroFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredEnergy, IsLoadedClampedAndShownOnTheBar) {
    const StoredCase& c = GetParam();
    // No value leaves the key out, as in a new save; the first row shows that the hero then starts
    // at 200 and that 200 is written back.
    if (c.stored) Store().SetInt("Enegy", *c.stored);
    Load("Field");
    Frames();
    CharacterControl& hero = Hero();
    EXPECT_EQ(hero.Enegy, c.energy);
    EXPECT_EQ(Store().GetInt("Enegy"), c.storedAfter);
    // 75 of 200 fills 0.375 of the bar; the divisor is the ceiling of 200, not the 120 of
    // initEnegy.
    EXPECT_FLOAT_EQ(hero.EnegyBar->fillAmount, c.energy / 200.0f);
    // The full mark of the hero is what his template gives, not what was loaded.
    EXPECT_EQ(hero.initEnegy, 120);
}

INSTANTIATE_TEST_SUITE_P(Hero, StoredEnergy,
                         ::testing::Values(StoredCase{std::nullopt, 200, 200},
                                           StoredCase{75, 75, 75},
                                           // Clamped in memory; the save keeps its value
                                           // until the next save.
                                           StoredCase{250, 200, 250}));

TEST_F(HeroFixture, EnergyLostInAFightIsCarriedOnlyOnceSaved) {
    Load("Duel");
    Frames();
    Zombie().ClickActionJombie();  // the swing's window hits the hero for 10
    Seconds(1.2);
    ASSERT_EQ(Hero().Enegy, 190);
    // The 200 was stored by the first load, which found no key; the loss of 10 has not reached it.
    EXPECT_EQ(Store().GetInt("Enegy"), 200);

    Load("Duel");
    Frames();
    EXPECT_EQ(Hero().Enegy, 200) << "damage alone is not stored";

    Zombie().ClickActionJombie();
    Seconds(1.2);
    Hero().SaveEnegy();
    Load("Field");
    Frames();
    EXPECT_EQ(Hero().Enegy, 190);
    EXPECT_FLOAT_EQ(Hero().EnegyBar->fillAmount, 190 / 200.0f);

    // Deletes the key, so the next load starts from 200 as a new save does.
    Hero().ResetEnegy();
    EXPECT_FALSE(Store().HasKey("Enegy"));
    Load("Field");
    Frames();
    EXPECT_EQ(Hero().Enegy, 200);
}

struct AddCase {
    int start;
    int value;
    bool isEffect;
    int energy;
    bool dead;
};

class AddEnergy : public HeroFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddEnergy, StaysInRangeAndDiesAtZero) {
    const AddCase& c = GetParam();
    Store().SetInt("Enegy", c.start);
    Load("Field");
    Frames();
    CharacterControl& hero = Hero();
    // Drops what the loading traced, so that the sound list below holds just what came after this
    // point.
    trace.clear();

    hero.AddEnegy(c.value, c.isEffect);

    EXPECT_EQ(hero.Enegy, c.energy);
    EXPECT_FLOAT_EQ(hero.EnegyBar->fillAmount, c.energy / 200.0f);
    EXPECT_EQ(hero.IsDie(), c.dead);
    EXPECT_EQ(HitBox(hero).IsDie, c.dead);
    EXPECT_EQ(Anim(hero).GetBool("die"), c.dead);
    EXPECT_EQ(CountNamed("Glow"), c.isEffect ? 1u : 0u);
    // Without the effect this rules out just a list of one GetPotion, so any other sounds may be
    // there.
    EXPECT_EQ(Events("sound") == std::vector<std::string>{"GetPotion"}, c.isEffect);
    // Memory only: the save is written when a stage is cleared.
    EXPECT_EQ(Store().GetInt("Enegy"), c.start);
}

// 20 - 30 is held at 0 and kills; 180 + 50 is held at 200. 150 + INT_MAX does not fit a 32-bit
// int, so a plain int sum would overflow before it could be clamped.
INSTANTIATE_TEST_SUITE_P(Hero, AddEnergy,
                         ::testing::Values(AddCase{20, -30, false, 0, true},
                                           AddCase{180, 50, true, 200, false},
                                           AddCase{100, -10, false, 90, false},
                                           AddCase{10, INT_MIN, false, 0, true},
                                           AddCase{150, INT_MAX, true, 200, false}));

TEST_F(HeroFixture, AZombieNeverTouchesTheStore) {
    Store().SetInt("Enegy", 55);
    Load("Duel");
    Frames();
    CharacterControl& zombie = Zombie();
    trace.clear();
    zombie.ResetEnegy();
    zombie.SaveEnegy();
    zombie.LoadEnegy();
    EXPECT_EQ(Store().GetInt("Enegy"), 55);
    // LoadEnegy left the zombie's own 10 alone and did not take the 55 in the store.
    EXPECT_EQ(zombie.Enegy, 10);
    EXPECT_TRUE(Events("store.set").empty());
    EXPECT_TRUE(Events("store.delete").empty());
}

TEST_F(HeroFixture, AZombieBarStartsFullAtItsTemplateEnergy) {
    Load("Duel");
    CharacterControl& zombie = Zombie();
    // Set between the load and the first frame, in which the zombie takes initEnegy from Enegy;
    // the bar is then 40 / 40, full.
    zombie.Enegy = 40;  // as another template would give it
    Frames();
    EXPECT_EQ(zombie.initEnegy, 40);
    EXPECT_FLOAT_EQ(zombie.GetEnegyValue(), 1.0f);
    ASSERT_TRUE(zombie.EnegyUI);
    EXPECT_EQ(zombie.EnegyUI->target.Get(), &zombie);
    EXPECT_FLOAT_EQ(zombie.EnegyUI->playerHealthSlider->value, 1.0f);
}

TEST_F(HeroFixture, IdleClearsTheChainsOfTheLivingAndNothingOfTheDead) {
    Load("Field");
    Frames();
    CharacterControl& hero = Hero();
    hero.ClickAction1();
    hero.ClickAction1();
    hero.ClickKick();
    hero.ClickKick();
    ASSERT_GT(hero.normalAttackCount, 0);
    ASSERT_GT(hero.kickAttackCount, 0);

    hero.AnimationIdle();
    EXPECT_EQ(hero.motionType, MotionType::Idle);
    EXPECT_EQ(
        hero.normalAttackCount + hero.kickAttackCount + hero.sp1AttackCount + hero.sp2AttackCount,
        0);
    for (bool f : hero.attackNoraml)
        EXPECT_FALSE(f);
    for (bool f : hero.attackKick)
        EXPECT_FALSE(f);
    EXPECT_FALSE(hero.buttonDash || hero.isDash || hero.isDodgeBack);
    EXPECT_EQ(Anim(hero).GetInteger("attack_normal"), 0);
    EXPECT_EQ(Anim(hero).GetInteger("kick"), 0);
    EXPECT_FALSE(Anim(hero).applyRootMotion);
    // The sword press is still being played out: only its end routine lets go of it.
    EXPECT_TRUE(hero.buttonAction1);

    hero.ClickAction1();
    hero.ClickAction1();
    // More than the ceiling of 200, so it kills whatever he has left.
    hero.AddEnegy(-500, false);
    ASSERT_TRUE(hero.IsDie());
    hero.AnimationIdle();
    EXPECT_EQ(hero.motionType, MotionType::Die);
    EXPECT_EQ(hero.normalAttackCount, 1) << "idle does nothing at all to the dead";
    EXPECT_TRUE(hero.attackNoraml[1]);
}

TEST_F(HeroFixture, AHeroKilledMidSwingStaysDeadAndStill) {
    Load("Field");
    Frames();
    CharacterControl& hero = Hero();
    hero.ClickAction1();
    hero.AddEnegy(-500, false);
    Seconds(0.9);  // past the end of the sword hit
    EXPECT_EQ(hero.motionType, MotionType::Die);
    // The swing's end routine still lets go of the press for a dead hero, but it must not set his
    // motion back to Idle.
    EXPECT_FALSE(hero.buttonAction1);

    const tv::Vec3 before = hero.transform().position();
    Stick(1, 0);
    Seconds(0.5);
    EXPECT_EQ(hero.transform().position(), before);
    EXPECT_EQ(hero.motionType, MotionType::Die);
}

TEST_F(HeroFixture, AZombieWithoutItsCompanionsSaysWhatIsMissing) {
    Load("Field");
    Frames();
    log.clear();
    tv::Object& bare = world.CreateObject("Bare");
    bare.AddComponent<CharacterControl>();
    Frames(3);
    std::vector<std::string> lines;
    for (const Line& l : log)
        lines.emplace_back(l.message());
    // Three frames ran, yet the whole list is two lines: each is written once, not once a frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"[CharacterControl] boxCollider is not found.",
                                               "[CharacterControl] characterFollow is null"}));
}

}  // namespace
}  // namespace herotest
