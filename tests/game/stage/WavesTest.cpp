#include <string>
#include <vector>

#include "game/stage/SpawnPosition.h"
#include "tests/game/stage/StageFixture.h"

namespace game::test {
namespace {

class WavesTest : public StageFixture {
protected:
    // The stage started, its waves not yet.
    void OpenWaves() {
        Open("Waves");
        Frames(1);
    }
    // Announces `step` as the hero's push would, from the step before.
    void Announce(int step) {
        Waves().currentStep = step - 1;
        Waves().AddStep();
    }
    SpawnPosition& Spawner(std::string_view name) {
        return *Object(name).GetComponent<SpawnPosition>();
    }
    // Runs until `until` seconds after `from`, noting when each zombie of the step enters play.
    std::vector<double> EntryTimes(double from, double until, int announced) {
        std::vector<double> times;
        while (Now() < from + until - 1e-9) {
            Frames(1);
            const int entered = announced - Waves().RemainEnemy();
            while (static_cast<int>(times.size()) < entered)
                times.push_back(Now() - kFrame - from);
        }
        return times;
    }
    void KillAll() {
        for (CharacterControl* z : LiveZombies())
            Kill(*z);
    }
    bool ArrowShown() { return Object("Stage/Canvas/Arrow").activeSelf(); }
};

TEST_F(WavesTest, AStepClearsOnlyWhenEveryAnnouncedZombieHasComeAndDied) {
    OpenWaves();
    const double start = Now();
    Waves().StartEnemyCreate();
    EXPECT_EQ(Waves().RemainEnemy(), 6);
    EXPECT_TRUE(Logged("W >>> EnemyManager_OnStep - name: Spawn A"));
    EXPECT_TRUE(Logged("W >>> EnemyManager_OnStep - name: Spawn B"));
    EXPECT_FALSE(Logged("W >>> EnemyManager_OnStep - name: Waker"));

    const std::vector<double> first = EntryTimes(start, 3.5, 6);
    ASSERT_EQ(first.size(), 4u);
    // Spawn A at 1, 2, 3 s; Spawn B's first at 2 s.
    const double expected[] = {1, 2, 2, 3};
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i], expected[i], kFrame / 2) << i;

    // Everyone in play dies while Spawn B still has two to bring: not clear.
    KillAll();
    Frames(1);
    EXPECT_EQ(Waves().EnemyCount(), 0);
    EXPECT_FALSE(Waves().IsStepClear());
    EXPECT_FALSE(ArrowShown());

    const std::vector<double> rest = EntryTimes(start, 6.5, 6);
    ASSERT_EQ(rest.size(), 6u);
    EXPECT_NEAR(rest[4], 4, kFrame / 2);
    EXPECT_NEAR(rest[5], 6, kFrame / 2);
    std::vector<CharacterControl*> last = LiveZombies();
    ASSERT_EQ(last.size(), 2u);
    Kill(*last[0]);
    EXPECT_FALSE(ArrowShown());
    Kill(*last[1]);
    EXPECT_TRUE(Waves().IsStepClear());
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(Logged("W >>> ShowArrow"));
}

struct LyingRow {
    std::string name;
    int step;
    int zombies;
    std::string entry;  // the zombies' own line when they are brought in
};

class LyingZombies : public WavesTest, public ::testing::WithParamInterface<LyingRow> {};

TEST_P(LyingZombies, AllComeIntoPlayTogetherAfterTheDelay) {
    const LyingRow& row = GetParam();
    OpenWaves();
    Announce(row.step);
    EXPECT_EQ(Waves().RemainEnemy(), row.zombies);
    Frames(30);
    EXPECT_EQ(Waves().EnemyCount(), 0);
    Frames(1);  // the frame that begins 0.5 s after the announcement
    EXPECT_EQ(Waves().RemainEnemy(), 0);
    EXPECT_EQ(Waves().EnemyCount(), row.zombies);
    int lines = 0;
    for (const Line& l : log)
        if (l.text == row.entry) ++lines;
    EXPECT_EQ(lines, row.zombies);
}

INSTANTIATE_TEST_SUITE_P(Spawners, LyingZombies,
                         ::testing::Values(LyingRow{"Wake", 1, 2, "W >>> WakeZombie"},
                                           LyingRow{"Underground", 2, 1,
                                                    "W >>> UndergroundZombie"}),
                         ByRowName());

TEST_F(WavesTest, ASwitchedOffSpawnerAndOneOfAnotherStepDoNothing) {
    OpenWaves();
    Announce(3);
    Seconds(1);
    EXPECT_EQ(Waves().RemainEnemy(), 0);
    EXPECT_EQ(Waves().EnemyCount(), 0);
    EXPECT_FALSE(Logged("W >>> EnemyManager_OnStep - name: Switched Off"));
    EXPECT_FALSE(Logged("W >>> EnemyManager_OnStep - name: Never"));
    EXPECT_TRUE(Waves().IsStepClear());
}

TEST_F(WavesTest, TheFifthStepsClearStoresTheEnergyAndEndsTheStageWithoutAnArrow) {
    OpenWaves();
    Character("Torvane").Enegy = 123;
    Announce(4);
    Seconds(0.6);
    ASSERT_EQ(LiveZombies().size(), 1u);
    Kill(*LiveZombies()[0]);
    EXPECT_EQ(Store().GetInt("Enegy", -1), 123);
    EXPECT_TRUE(Object("Stage/Canvas/PopupFullVersion").activeSelf());
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(Logged("W >>> ShowArrow"));
}

TEST_F(WavesTest, ADeathThatWasNeverCountedIsNotAClear) {
    OpenWaves();
    Waves().StartEnemyCreate();
    Seconds(1.1);
    Kill(Character("Sleeper 1"));  // lying in the scene, never brought in
    Kill(*LiveZombies()[0]);
    Kill(Character("Sleeper 2"));
    EXPECT_EQ(Waves().EnemyCount(), 0);
    EXPECT_EQ(Waves().RemainEnemy(), 5);
    EXPECT_FALSE(Logged("W >>> ShowArrow"));
}

// In the last stage the way on is the next wave itself, in the same call as the last death.
TEST_F(WavesTest, InTheLastStageTheAreaGrowsAndTheNextWaveStartsAtOnce) {
    Open("Waves");
    Stage().IsLastStage = true;
    Frames(1);
    Waves().StartEnemyCreate();
    Seconds(6.1);
    KillAll();
    EXPECT_EQ(Waves().currentStep, 1);
    EXPECT_EQ(Waves().RemainEnemy(), 2);
    EXPECT_TRUE(Logged("W >>> EnemyManager_OnStep - name: Waker"));
    EXPECT_EQ(Stage().StepAreaStart->name(), "Step 0");
    EXPECT_EQ(Stage().StepAreaEnd->name(), "Step 2");
    EXPECT_FALSE(ArrowShown());
}

struct BrokenRow {
    std::string name;
    void (*breakIt)(SpawnPosition&);
    std::string error;
};

class BrokenSpawner : public WavesTest, public ::testing::WithParamInterface<BrokenRow> {};

// Content mistakes in one spawner are reported and neither hold the stage for ever nor let
// the spawner take the zombies of another.
TEST_P(BrokenSpawner, IsReportedAndTheStepStillClears) {
    const BrokenRow& row = GetParam();
    OpenWaves();
    row.breakIt(Spawner("Spawn A"));
    Waves().StartEnemyCreate();
    Seconds(6.1);
    EXPECT_TRUE(Logged(row.error)) << row.error;
    std::vector<CharacterControl*> zombies = LiveZombies();
    EXPECT_EQ(zombies.size(), 3u);
    for (CharacterControl* z : zombies)
        Kill(*z);
    Seconds(4);
    EXPECT_TRUE(Waves().IsStepClear());
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(LiveZombies().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenSpawner,
    ::testing::Values(
        BrokenRow{"NoCount", [](SpawnPosition& s) { s.EnemyCount = 0; },
                  "E [SpawnPosition] Spawn A: EnemyCount must be at least 1 for a creating "
                  "spawner"},
        BrokenRow{"NoTemplate", [](SpawnPosition& s) { s.EnemyModel.clear(); },
                  "E [SpawnPosition] Spawn A: EnemyModel is empty or has an unset entry"}),
    ByRowName());

}  // namespace
}  // namespace game::test
