/*
 * Drives blows between the hero and a zombie in the "Duel" scene and checks what follows from
 * them: energy, reactions, sounds, sparks, score, wave count and the timed steps of a death. A
 * test runs a first frame, starts a swing, then uses Until to step to the frame where an effect
 * shows and measures later effects from that time. The zombie's energy, kind and flags choose
 * which path a blow takes. Potion rolls are read back from the log, and drops are judged against
 * the rolls found there.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/physics/BoxVolume.h"
#include "game/characters/PlayerUI.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/characters/HeroFixture.h"

namespace herotest {
namespace {

using game::CharacterControl;
using game::MotionType;
using game::ZombieType;
using ::testing::AnyOf;
using ::testing::ElementsAre;

// The hero and a zombie face to face; the hero's sword reaches the zombie's body and the
// zombie's swing the hero's. Tests change the zombie before its first frame.
class Damage : public HeroFixture {
protected:
    // Loads the scene without stepping it, so the test itself decides when the first frame runs.
    void SetUp() override {
        HeroFixture::SetUp();
        Load("Duel");
    }
    game::EnemyManager& Waves() { return *game::EnemyManager::Instance; }
    int Score() { return game::ScoreManager::Instance->score; }
    // A zombie that has no bar counts as one whose bar is hidden.
    bool BarShown(CharacterControl& zombie) {
        return zombie.EnegyUI && zombie.EnegyUI->ImageBar->activeSelf();
    }
    // Steps until the condition holds (at most `limit` seconds); the game time of the frame
    // in which it came true, as the trace stamps that frame's events.
    template <class F>
    double Until(F done, double limit = 5) {
        // If the condition already holds, no frame runs and the current time comes back. On a
        // timeout the expectation below fails, but the test goes on with the time of the last
        // frame.
        double frame = Now();
        for (int i = 0; i < int(limit / kDt) && !done(); ++i) {
            frame = Now();
            Frames();
        }
        EXPECT_TRUE(done());
        return frame;
    }
    static constexpr std::string_view kRoll = ">>> CreatePotionHealth: ";
    size_t Rolls() const {
        return static_cast<size_t>(std::count_if(
            log.begin(), log.end(), [](const Line& l) { return l.message().starts_with(kRoll); }));
    }
    // The nth potion roll logged so far.
    int Roll(size_t nth = 0) {
        size_t seen = 0;
        // The increment is reached only for lines that match, so seen counts rolls, not lines, and
        // nth = 0 is the first roll.
        for (const Line& l : log)
            if (l.message().starts_with(kRoll) && seen++ == nth)
                return std::stoi(std::string(l.message().substr(kRoll.size())));
        ADD_FAILURE() << "no potion roll";
        // Rolls run from 0 to 99, so -1 cannot pass for one.
        return -1;
    }
};

TEST_F(Damage, AKillingBlowPlaysTheHitThenTheWholeDeath) {
    Frames();
    CharacterControl& zombie = Zombie();
    tv::Object* zombieObject = &zombie.gameObject();
    Waves().AddEnemyCount(1);  // the last zombie of the step
    const double swing = Now();
    Hero().ClickAction1();  // the window opens 0.2 s later with power 10: all it has
    const double died = Until([&] { return zombie.IsDie(); });
    EXPECT_NEAR(died - swing, 0.2, 2.5 * kDt);

    // Within the one contact: the reaction first, then the death.
    EXPECT_EQ(zombie.Enegy, 0);
    EXPECT_EQ(CountNamed("Spark"), 1u);
    // The hit sound may be either of two, but ElementsAre fixes the order and allows no other
    // sound since the swing.
    EXPECT_THAT(Events("sound", swing), ElementsAre(AnyOf("ZombieHit1", "ZombieHit2"), "SlashHit"));
    EXPECT_TRUE(BarShown(zombie));
    EXPECT_TRUE(Anim(zombie).GetBool("die"));
    EXPECT_TRUE(HitBox(zombie).IsDie);
    EXPECT_FALSE(HitBox(zombie).GetBoxCollider->enabled());
    EXPECT_EQ(Waves().EnemyCount(), 0);
    EXPECT_TRUE(Find("Arrow")->activeSelf()) << "the cleared step shows the way on";
    EXPECT_EQ(Score(), 10);

    Seconds(0.25);
    EXPECT_FALSE(BarShown(zombie));
    EXPECT_EQ(zombie.motionType, MotionType::Die);
    // This adds up to 1 s after the death, with the body 1 unit down; another second brings it to
    // -2. At about a unit a second, the tolerance of 0.05 is worth some three frames.
    Seconds(0.75);
    EXPECT_NEAR(zombieObject->transform().position().y, -1, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(zombieObject->transform().position().y, -2, 1e-4f);
    EXPECT_EQ(CountNamed("Zombie"), 1u);

    const double gone = Until([&] { return CountNamed("Zombie") == 0; });
    EXPECT_NEAR(gone - died, 3.0, 1.5 * kDt);
    // The result is not needed: the call fails the test if the death logged no roll.
    Roll();
    // One more frame is allowed for the bar to go before it is counted.
    Frames();
    EXPECT_EQ(CountNamed("EnemyBar"), 0u) << "the bar goes with its zombie";
    EXPECT_EQ(Score(), 10);
}

TEST_F(Damage, ATankShowsTheHitButKeepsGoing) {
    CharacterControl& tank = Zombie();
    tank.zombieType = ZombieType::Tank;
    // More than one blow's power of 10, so the tank survives: 100 - 10 = 90.
    tank.Enegy = 100;
    Frames();
    // Set by hand after the first frame, so that a flinch would show as a change away from Run.
    tank.motionType = MotionType::Run;
    const double swing = Now();
    Hero().ClickAction1();
    const double hit = Until([&] { return tank.Enegy < 100; });
    EXPECT_EQ(tank.Enegy, 90);
    EXPECT_EQ(tank.motionType, MotionType::Run);
    EXPECT_FALSE(Anim(tank).GetBool("damage"));
    EXPECT_THAT(Events("sound", swing), ElementsAre(AnyOf("ZombieHit1", "ZombieHit2"), "SlashHit"));
    EXPECT_TRUE(BarShown(tank));
    EXPECT_EQ(CountNamed("Spark"), 1u);
    Until([&] { return !BarShown(tank); });
    EXPECT_NEAR(Now() - hit, 0.25, 1.5 * kDt);
    EXPECT_EQ(tank.motionType, MotionType::Run);
}

TEST_F(Damage, AHitHeroFlinchesThenLosesHisChains) {
    CharacterControl& zombie = Zombie();
    zombie.Enegy = 1000;  // outlives the hero's sword
    Frames();
    CharacterControl& hero = Hero();
    zombie.ClickActionJombie();  // window 0.4 s to 0.75 s, power 10
    // The hero presses at 0.3 s, so his own window would open at 0.5 s; the zombie's opens at 0.4
    // s and reaches him first.
    Seconds(0.3);
    hero.ClickAction1();
    hero.ClickAction1();
    // Without a marked second hit, the later check that the flinch clears it would prove nothing.
    ASSERT_TRUE(hero.attackNoraml[1]);
    const double pressed = Now();

    const double hit = Until([&] { return hero.motionType == MotionType::Damage; });
    EXPECT_EQ(hero.Enegy, 190);
    EXPECT_TRUE(Anim(hero).GetBool("damage"));
    EXPECT_THAT(Events("sound", pressed), ::testing::Contains("TorvaneHit"));
    EXPECT_EQ(CountNamed("Spark"), 1u);

    const double idle = Until([&] { return hero.motionType != MotionType::Damage; });
    EXPECT_NEAR(idle - hit, 0.31, 1.5 * kDt);
    EXPECT_EQ(hero.motionType, MotionType::Idle);
    EXPECT_EQ(hero.normalAttackCount, 0);
    EXPECT_FALSE(hero.attackNoraml[1]);
    EXPECT_FALSE(Anim(hero).GetBool("damage"));
    // The sword hit's own end still comes, finds nothing marked and lets go of the press.
    EXPECT_TRUE(hero.buttonAction1);
    // Counted from the press, not from now: the flinch ends about 0.41 s after it (0.1 s to the
    // hit plus 0.31 s), which leaves about 0.35 s to run.
    Seconds(pressed + 0.76 - Now());
    EXPECT_FALSE(hero.buttonAction1);
    EXPECT_EQ(hero.normalAttackCount, 0);
}

TEST_F(Damage, AnInfectedZombieBlowsUpUnderTheHero) {
    CharacterControl& zombie = Zombie();
    zombie.IsInfected = true;
    zombie.zombieType = ZombieType::Infected;
    Frames();
    CharacterControl& hero = Hero();
    hero.ClickAction1();
    const double died = Until([&] { return zombie.IsDie(); });
    // The Infected kind is worth 17, where the zombie of the first test gave 10.
    EXPECT_EQ(Score(), 17);

    const double bomb = Until([&] { return CountNamed("Bomb") == 1; });
    EXPECT_NEAR(bomb - died, 2.0, 1.5 * kDt);
    EXPECT_THAT(Events("sound", bomb), ::testing::Contains("Bomb"));
    EXPECT_EQ(hero.Enegy, 200) << "the blast window opens after the explosion starts";

    const double blast = Until([&] { return hero.Enegy < 200; });
    EXPECT_NEAR(blast - died, 2.2, 2.5 * kDt);
    // 200 - 30, where a zombie's swing takes 10.
    EXPECT_EQ(hero.Enegy, 170);  // the blast volume's own power
    EXPECT_EQ(hero.motionType, MotionType::Damage);
    Seconds(died + 2.45 - Now());
    EXPECT_FALSE(Find("Zombie/Action3")->activeSelf()) << "the blast window closes at 2.4 s";

    // An ordinary zombie is gone 3 s after its death; this one stays until 4.6 s, well past the
    // end of its blast window.
    const double gone = Until([&] { return CountNamed("Zombie") == 0; });
    EXPECT_NEAR(gone - died, 4.6, 1.5 * kDt);
    Roll();
}

TEST_F(Damage, ANoScoreZombieStillCountsOffTheWave) {
    CharacterControl& zombie = Zombie();
    zombie.IsNotScore = true;
    Frames();
    // Two on the count, so one is left after the kill and the arrow must stay hidden.
    Waves().AddEnemyCount(2);
    Hero().ClickAction1();
    Until([&] { return zombie.IsDie(); });
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Waves().EnemyCount(), 1);
    EXPECT_FALSE(Find("Arrow")->activeSelf());
    // Just past the 3 s at which a dead zombie is removed, by when its potion roll has been
    // logged.
    Seconds(3.1);
    Roll();
}

TEST_F(Damage, TheHerosDeathOpensTheGameOverAndLeavesHimLying) {
    CharacterControl& zombie = Zombie();
    zombie.Enegy = 1000;
    Frames();
    CharacterControl& hero = Hero();
    // Less than the swing's power of 10: 5 - 10 must be held at 0, not left at -5.
    hero.Enegy = 5;
    zombie.ClickActionJombie();
    Until([&] { return hero.IsDie(); });
    EXPECT_EQ(hero.Enegy, 0);
    EXPECT_TRUE(Find("GameOver")->activeSelf());
    EXPECT_TRUE(HitBox(hero).IsDie);
    Seconds(1.5);
    EXPECT_EQ(CountNamed("Torvane"), 1u);
    EXPECT_EQ(hero.motionType, MotionType::Die);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Rolls(), 0u) << "a dead hero drops nothing";
}

// A roll drops a potion when it is below the limit: with a limit of 10, rolls 0 to 9 do and 10 to
// 99 do not.
struct DropCase {
    int stage;
    int limit;
};

class PotionDrop : public Damage, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PotionDrop, FallsForRollsBelowTheStageLimitAtFloorHeight) {
    const DropCase& c = GetParam();
    Frames();
    game::GameMain::Instance->Stage = c.stage;
    CharacterControl& zombie = Zombie();
    zombie.transform().SetPosition({6, -1.3f, 4.5f});  // half sunk
    int drops = 0;
    // Enough rolls to make a drop all but certain even at the lowest limit: with even rolls and a
    // limit of 2, the chance of none in 400 is 0.98^400, about 0.0003.
    for (size_t i = 0; i < 400; ++i) {
        zombie.CreatePotionHealth();
        const int roll = Roll(i);
        ASSERT_GE(roll, 0);
        ASSERT_LT(roll, 100);
        drops += roll < c.limit;
        // No frame runs in this loop, so the potions pile up and their number must match after
        // each roll. Stopping at the first mismatch names the roll that caused it.
        ASSERT_EQ(CountNamed("Potion"), size_t(drops)) << "roll " << roll;
    }
    EXPECT_GT(drops, 0);
    // x and z come from the zombie, but y does not follow its sunken -1.3.
    const tv::Vec3 p = Find("Potion")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 0.16f);
    EXPECT_FLOAT_EQ(p.z, 4.5f);
}

// The limit steps down after stages 2, 4, 6 and 8, and the stages on both sides of each step are
// tried. Stage 14 shows that it stays at 2 beyond stage 9.
INSTANTIATE_TEST_SUITE_P(Stages, PotionDrop,
                         ::testing::Values(DropCase{1, 10}, DropCase{2, 10}, DropCase{3, 7},
                                           DropCase{4, 7}, DropCase{5, 4}, DropCase{6, 4},
                                           DropCase{7, 3}, DropCase{8, 3}, DropCase{9, 2},
                                           DropCase{14, 2}));

TEST_F(Damage, AKillScoresByTheZombiesKind) {
    Frames();
    CharacterControl& zombie = Zombie();
    // Kinds 0 and 99 must give nothing and leave the score as it is.
    const std::pair<int, int> table[] = {{0, 0},  {1, 10}, {2, 12}, {3, 20}, {4, 17},
                                         {5, 15}, {6, 40}, {7, 50}, {99, 0}};
    for (const auto& [kind, points] : table) {
        zombie.zombieType = static_cast<ZombieType>(kind);
        // The score adds up over the rows, so each kind is judged by its gain: before kind 99 the
        // total is already 164.
        const int before = Score();
        zombie.UpdateScore();
        EXPECT_EQ(Score() - before, points) << "kind " << kind;
    }
}

}  // namespace
}  // namespace herotest
