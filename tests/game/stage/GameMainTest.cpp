/*
 * Checks the stage controller: what it records and plays at its start, how the walkable area moves
 * from step to step, how play begins, and what happens when its peers are absent. Most tests open
 * the "Steps" scene, change fields on the controller and only then run a frame, because Start
 * reads those fields in the first frame. Outcomes are read from the controller, the wave manager,
 * the store, and the trace and log records of the fixture world. Those records pile up, so tests
 * clear them where earlier lines would blur the result.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/render/Camera.h"
#include "engine/store/PersistentStore.h"
#include "game/stage/CameraFollow.h"
#include "tests/game/stage/StageFixture.h"

namespace game::test {
namespace {

class GameMainTest : public StageFixture {};

// One stage number with the value the store must then hold and the exact set of tracks that may be
// played. The two numbers differ for stage 10, which is stored as 1.
struct ProgressRow {
    std::string name;
    int stage;
    int stored;
    std::set<std::string> music;
};

class ProgressAndMusic : public GameMainTest, public ::testing::WithParamInterface<ProgressRow> {};

// The record is written when the stage starts, not when it is cleared; the music is drawn
// anew every time the stage starts.
TEST_P(ProgressAndMusic, AreChosenByTheStageNumberAtStart) {
    const ProgressRow& row = GetParam();
    Open("Steps");
    trace.clear();  // the menu music the boot started
    std::set<std::string> played;
    // Thirty fixed seeds make the draws repeatable and give each of the three tracks ample chances
    // to come up.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("Steps", &error)) << error;
        // Seeded after the load and before the frame, so the draw made in Start uses this seed.
        world.random().Seed(seed);
        Stage().Stage = row.stage;
        Frames(1);
        ASSERT_EQ(Store().GetInt("ClearStage", -1), row.stored);
        // Wipes the record so that the next round passes only if its own start writes it again.
        Store().SetInt("ClearStage", -1);
    }
    for (const std::string& m : Traced("music"))
        played.insert(m);
    // Comparing sets fails both on a track that should not play and on one that never came up.
    EXPECT_EQ(played, row.music);
}

const std::set<std::string> kDrawn = {"Game1", "Game2", "Game3"};

INSTANTIATE_TEST_SUITE_P(Stages, ProgressAndMusic,
                         ::testing::Values(ProgressRow{"First", 1, 1, kDrawn},
                                           ProgressRow{"Eighth", 8, 8, kDrawn},
                                           ProgressRow{"Boss", 9, 9, {"GameBoss"}},
                                           ProgressRow{"Ending", 10, 1, {"Ending"}},
                                           ProgressRow{"PastTheEnding", 12, 12, {"Ending"}}),
                         ByRowName());

struct AreaRow {
    std::string name;
    bool lastStage;
    int advances;  // after the one before the first frame
    std::string left, right;
    int currentStep;
    bool arrowShown;  // the arrow is switched on in the scene before the first frame
};

class AreaAdvance : public GameMainTest, public ::testing::WithParamInterface<AreaRow> {};

// Starting the stage makes the first advance, so currentStep ends at advances + 1. A normal stage
// moves both edges: two advances give Step 2 to Step 3. The last stage keeps Step 0 on the left
// and moves only the right edge. Edges stop at Step 5 while currentStep goes on counting, so eight
// advances give 9 with both edges on Step 5.
TEST_P(AreaAdvance, SlidesOrGrowsAndStopsAtTheLastMarker) {
    const AreaRow& row = GetParam();
    Open("Steps");
    Stage().IsLastStage = row.lastStage;
    // Switched on beforehand so the result tells hiding from leaving alone: a normal stage's
    // advance hides the arrow, the last stage's does not touch it.
    Object("Stage/Canvas/Arrow").SetActive(true);
    Frames(1);
    for (int i = 0; i < row.advances; ++i)
        Stage().AddStep();
    ASSERT_TRUE(Stage().StepAreaStart && Stage().StepAreaEnd);
    EXPECT_EQ(Stage().StepAreaStart->name(), row.left);
    EXPECT_EQ(Stage().StepAreaEnd->name(), row.right);
    EXPECT_EQ(Stage().currentStep, row.currentStep);
    EXPECT_EQ(Object("Stage/Canvas/Arrow").activeSelf(), row.arrowShown);
    // The depth limits stay the same whichever markers bound the area.
    EXPECT_FLOAT_EQ(Stage().AreaStartZ(), 1.8f);
    EXPECT_FLOAT_EQ(Stage().AreaEndZ(), 6.4f);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, AreaAdvance,
    ::testing::Values(AreaRow{"FirstArea", false, 0, "Step 0", "Step 1", 1, false},
                      AreaRow{"Slid", false, 2, "Step 2", "Step 3", 3, false},
                      AreaRow{"LastArea", false, 4, "Step 4", "Step 5", 5, false},
                      AreaRow{"NoMarkerFollows", false, 5, "Step 5", "Step 5", 6, false},
                      AreaRow{"PastTheEnd", false, 8, "Step 5", "Step 5", 9, false},
                      AreaRow{"LastStageFirstArea", true, 0, "Step 0", "Step 1", 1, true},
                      AreaRow{"Grown", true, 2, "Step 0", "Step 3", 3, true},
                      AreaRow{"GrownPastTheEnd", true, 7, "Step 0", "Step 5", 8, true}),
    ByRowName());

TEST_F(GameMainTest, AClearedStepShowsTheArrowButInTheLastStageStartsTheNextWaveAtOnce) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "last stage" : "normal stage");
        Open("Steps");
        Stage().IsLastStage = last;
        Frames(1);
        // Brings the wave manager to step 0, from which the next release, if there is one, is
        // counted.
        Waves().StartEnemyCreate();
        log.clear();
        Stage().ShowArrow();
        EXPECT_TRUE(Logged("W >>> ShowArrow"));
        EXPECT_EQ(Object("Stage/Canvas/Arrow").activeSelf(), !last);
        // In the last stage ShowArrow itself advances area and wave together: the wave goes to 1
        // and the right edge to Step 2.
        EXPECT_EQ(Waves().currentStep, last ? 1 : 0);
        EXPECT_EQ(Stage().StepAreaStart->name(), "Step 0");
        EXPECT_EQ(Stage().StepAreaEnd->name(), last ? "Step 2" : "Step 1");
    }
}

// Play starts before the first frame without an intro; with one, when the intro calls it.
TEST_F(GameMainTest, PlayStartsBySwappingTheHeroShowingTheInterfaceAndReleasingTheWaves) {
    for (bool gameStart : {true, false}) {
        SCOPED_TRACE(gameStart ? "no intro" : "intro");
        Open("Steps");
        Stage().IsGameStart = gameStart;
        Frames(1);
        if (!gameStart) {
            EXPECT_FALSE(Object("Torvane").activeSelf());
            EXPECT_EQ(Waves().currentStep, -1);
            // Waiting alone must not start play; only the call to Stage1End does.
            Frames(30);
            Stage().Stage1End();
        }
        EXPECT_TRUE(Object("Torvane").activeSelf());
        EXPECT_FALSE(Object("Torvane Intro").activeSelf());
        EXPECT_TRUE(Object("Stage/Canvas/GameUI").activeSelf());
        EXPECT_EQ(Waves().currentStep, 0);
        EXPECT_TRUE(Character("Torvane").IsUpdate);
        EXPECT_TRUE(Object("Stage/Main Camera").GetComponent<CameraFollow>()->enabled());
    }
}

TEST_F(GameMainTest, TheFogColourAlsoPaintsTheSkyWhenTheStageSetsIt) {
    // These fractions are exact in binary, so they print without rounding and can be matched as
    // text in the trace.
    const tv::Color grey{0.25f, 0.5f, 0.75f, 1};
    for (bool setFog : {false, true}) {
        Open("Steps");
        Stage().IsSetFogColor = setFog;
        Stage().FogColor = grey;
        Stage().FogDensity = 0.125f;
        trace.clear();
        Frames(1);
        EXPECT_EQ(Traced("fog"), setFog ? std::vector<std::string>{"0.25 0.5 0.75 1 0.125"}
                                        : std::vector<std::string>{});
        EXPECT_EQ(tv::Camera::Main(world)->backgroundColour == grey, setFog);
    }
}

// A stage controller in a scene without the boot scene's services nor the stage's other parts:
// each loss is told once, and a second call of the same work adds nothing.
TEST_F(GameMainTest, WithoutItsPeersEachLossIsToldOnce) {
    GameMain* stage = world.CreateObject("Lone Stage").AddComponent<GameMain>();
    stage->IsGameStart = true;
    // Makes ShowArrow reach for the next wave, so the missing EnemyManager is asked for
    // repeatedly.
    stage->IsLastStage = true;
    Frames(1);
    for (int i = 0; i < 2; ++i) {
        stage->ShowArrow();
        stage->Stage1End();
        stage->ShowGameOver();
    }
    // The return to the menu comes only after kMenuDelay; the extra half second makes sure that
    // its missing peer has been reported.
    Seconds(GameMain::kMenuDelay + 0.5);
    EXPECT_EQ(LogMatching("E [GameMain] Not found"),
              (std::vector<std::string>{
                  "E [GameMain] Not found CommonFunc: the stage is not recorded",
                  "E [GameMain] Not found EnemyManager: no wave is released",
                  "E [GameMain] Not found TzSoundManager: the stage has no music",
                  "E [GameMain] Not found TzAdManager: no video at the game over",
                  "E [GameMain] Not found ScoreManager: the score is not submitted",
                  "E [GameMain] Not found TzSceneManager: cannot return to the menu",
              }));
}

}  // namespace
}  // namespace game::test
