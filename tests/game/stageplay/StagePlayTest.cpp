/*
 * Plays stages from start to finish and compares the store, log, trace and screen with what the
 * play should have left. The StagePlay class adds a recorder that the tests call from their end
 * conditions, so areas and arrow states are gathered while the play loop runs. Event times are
 * mostly taken from LastFrame right after the frame that caused them, which allows exact
 * comparison with trace and log times. The scenarios are a five-step stage with its carry-over, a
 * game over, a skill recharging across a pause, and the last stage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/ZombieType.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/platform/LeaderboardService.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/stageplay/StagePlayFixture.h"

namespace stageplay {
namespace {

using game::CharacterControl;
using game::ZombieType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The area of each step as the hero found it when the step was announced.
struct StepArea {
    int step;
    std::string from, to;
    bool operator==(const StepArea&) const = default;
};

// Lets a failed comparison print an area as "1: Step 1..Step 2".
std::ostream& operator<<(std::ostream& out, const StepArea& a) {
    return out << a.step << ": " << a.from << ".." << a.to;
}

// Whole stages played as a player plays them: the stick and the on-screen buttons, with every
// blow landing through the hit boxes.
class StagePlay : public StagePlayFixture {
protected:
    int Score() { return game::ScoreManager::Instance->score; }
    std::vector<int> Board() {
        std::vector<int> out;
        for (const auto& e : game::GooglePlayServiceManager::Instance->leaderboard()->Best())
            out.push_back(e.score);
        return out;
    }
    // Notes the area and the arrow whenever the waves move on.
    void Watch() {
        // seenStep starts at -1, so step 0 is noted on the first call. This has to be called every
        // frame, or a step that passes between two calls is lost.
        if (Waves().currentStep != seenStep) {
            seenStep = Waves().currentStep;
            areas.push_back({seenStep, Stage().StepAreaStart->name(), Stage().StepAreaEnd->name()});
            arrowAtStep.push_back(Shown("Stage/Canvas/Arrow"));
        }
        // Kept apart from the record per step, because the arrow shows between a clear and the
        // advance, when no entry is made.
        arrowEverShown = arrowEverShown || Shown("Stage/Canvas/Arrow");
    }
    // The wave lines of the log, in order.
    std::vector<std::string> WaveLines() {
        // No prefix here begins another, so a log line is added at most once.
        std::vector<std::string> out;
        for (const Line& l : log)
            for (const char* p : {"W >>> EnemyManager_OnStep", "W >>> ShowArrow",
                                  "W >>> WakeZombie", "W >>> UndergroundZombie"})
                if (l.text.starts_with(p)) out.push_back(l.text);
        return out;
    }
    // Adds up the game's own ScorePoints, so expected scores follow its values instead of
    // repeating them; a type listed twice counts twice.
    static int Points(std::initializer_list<ZombieType> kills) {
        int sum = 0;
        for (ZombieType t : kills)
            sum += CharacterControl::ScorePoints(t);
        return sum;
    }

    int seenStep = -1;
    std::vector<StepArea> areas;
    std::vector<bool> arrowAtStep;
    bool arrowEverShown = false;
};

TEST_F(StagePlay, FiveStepsAreFoughtToTheClearAndTheEnergyAndScoreGoOnToTheNextStage) {
    Open("11.Stage1", [&] {
        Store().SetInt("Enegy", 150);
        Store().SetInt("SaveScore", 300);
    });
    Frames(1);
    EXPECT_TRUE(Shown("Torvane"));
    EXPECT_FALSE(Shown("Torvane Intro"));
    EXPECT_TRUE(Shown("Stage/Canvas/GameUI"));
    // The stage's own start switches the hero on; his start, which loads the carried energy,
    // comes with the next frame.
    Frames(1);
    EXPECT_EQ(Hero().Enegy, 150);
    EXPECT_EQ(Score(), 300);
    // Already 1 before any step is cleared; the default of -1 would show that nothing had been
    // stored.
    EXPECT_EQ(Store().GetInt("ClearStage", -1), 1);
    ASSERT_EQ(TraceMatching("music").size(), 1u);
    EXPECT_THAT(TraceMatching("music")[0],
                ::testing::AnyOf("music Game1", "music Game2", "music Game3"));

    // The biter of the last step is let through once before the hero cuts it down.
    const auto spareTheBiter = [&] { return Waves().currentStep == 4 && Hero().Enegy == 150; };
    ASSERT_TRUE(PlayUntil(
        [&] {
            Watch();
            return Shown("Stage/Canvas/PopupFullVersion");
        },
        120, spareTheBiter))
        << "stuck in step " << Waves().currentStep;
    // The loop stops after the first frame that shows the popup, so this is the time of the clear
    // itself, and the energy's store write below must match it exactly.
    const double cleared = LastFrame();

    // In an ordinary stage both ends of the area move on with each step.
    EXPECT_EQ(areas, (std::vector<StepArea>{{0, "Step 0", "Step 1"},
                                            {1, "Step 1", "Step 2"},
                                            {2, "Step 2", "Step 3"},
                                            {3, "Step 3", "Step 4"},
                                            {4, "Step 4", "Step 5"}}));
    EXPECT_THAT(arrowAtStep, Not(Contains(true))) << "the advance hides the arrow";
    EXPECT_TRUE(arrowEverShown);
    // Order and number both count here. Five steps give only four ShowArrow lines, because the
    // last clear opens the popup instead.
    EXPECT_THAT(WaveLines(),
                ElementsAre("W >>> EnemyManager_OnStep - name: Gate Spawn", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Waker", "W >>> WakeZombie",
                            "W >>> WakeZombie", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Digger", "W >>> UndergroundZombie",
                            "W >>> ShowArrow", "W >>> EnemyManager_OnStep - name: Street Spawn",
                            "W >>> EnemyManager_OnStep - name: Sky Spawn", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Biter Spawn",
                            "W >>> EnemyManager_OnStep - name: Late Spawn"));

    // One bite, through the biter's hands against the hero's body, and whatever potions
    // he walked over.
    EXPECT_EQ(TraceMatching("sound TorvaneHit").size(), 1u);
    const int enegy = Hero().Enegy;
    // Each potion gives 50, so with one picked up the result is 150 - 10 + 50 = 190. Counting the
    // potion sounds keeps the check valid for any number of them.
    EXPECT_EQ(enegy, 150 - 10 + 50 * static_cast<int>(TraceMatching("sound GetPotion").size()));
    EXPECT_EQ(FirstTraced("store.set Enegy int " + std::to_string(enegy)), cleared);
    // Nine kills on top of the carried 300; their order does not affect the sum.
    const int score = 300 + Points({ZombieType::Middle, ZombieType::Middle, ZombieType::Middle,
                                    ZombieType::Normal, ZombieType::Solider, ZombieType::Normal,
                                    ZombieType::Normal, ZombieType::Normal, ZombieType::Solider});
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Object("Stage/Canvas/GameUI/Score").GetComponent<tv::Text>()->text,
              std::to_string(score));
    EXPECT_EQ(Store().GetInt("SaveScore", -1), 300) << "kills are stored only by the clear";

    // Clears the trace so that the exact list below holds only what the press brings about.
    Forget();
    Press("Yes");
    Frames(1);
    const double pressed = LastFrame();
    EXPECT_THAT(GameTraced(),
                ElementsAre("sound Button", "url https://store.example.com/apps/torvane-stageplay",
                            "store.set SaveScore int " + std::to_string(score)));
    EXPECT_THAT(LogMatching("W [ScoreManager] RecordCenter"), IsEmpty()) << "not before the ending";
    ASSERT_TRUE(RunUntil([&] { return Shown("Stage/Canvas/StageClear"); }, 4));
    EXPECT_NEAR(LastFrame() - pressed, 3, 1e-6);
    // The scene is due 7 s after the press and the banner came at 3 s, so about 4 of these 6 s are
    // used.
    ASSERT_TRUE(RunUntil([&] { return world.sceneName() == "11.Stage2"; }, 6));
    // The change is asked for 2 s after the banner; the fade and its tip take 2 s more.
    EXPECT_NEAR(FirstTraced("scene 11.Stage2") - pressed, 5 + 2, 1e-6);

    // The hero's start follows the stage's by a frame, so his energy is read only after one more.
    Frames(1);
    EXPECT_EQ(Hero().Enegy, enegy);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Store().GetInt("ClearStage", -1), 2);
}

TEST_F(StagePlay, AGameOverShowsTheVideoAndThePanelHandsTheScoreOnAndReturnsToTheMenu) {
    Open("11.Stage3", [&] {
        // One bite of 10, as in the test above, is enough to kill at this energy.
        Store().SetInt("Enegy", 10);
        Store().SetInt("SaveScore", 300);
    });
    const int kill = Points({ZombieType::Normal});
    // Stops at the first Normal kill and releases the stick; RunUntil then sends no input at all.
    ASSERT_TRUE(PlayUntil([&] { return Score() == 300 + kill; }, 10));
    // Then the hero stands and lets the biter come.
    ASSERT_TRUE(RunUntil([&] { return Hero().IsDie(); }, 15));
    const double died = LastFrame();
    EXPECT_EQ(FirstTraced("ad-video rewardedVideo"), died);
    EXPECT_TRUE(Shown("Stage/Canvas/GameOver"));
    // The record takes the running score with the lost stage's kill in it, while the store keeps
    // the carried 300.
    EXPECT_EQ(FirstLogged("W [ScoreManager] RecordCenter: " + std::to_string(300 + kill)), died);
    EXPECT_THAT(Board(), ElementsAre(300 + kill));

    ASSERT_TRUE(RunUntil([&] { return world.sceneName() == "01.Menu"; }, 6));
    // The video ends within the panel's 2 s, so it does not delay the menu, which comes 4 s after
    // the death.
    EXPECT_NEAR(FirstTraced("ad-result finished") - died, 1, kFrame);
    // 2 s on the panel, then the fade and its tip.
    EXPECT_NEAR(FirstTraced("scene 01.Menu") - died, 2 + 2, 1e-6);
    EXPECT_EQ(Store().GetInt("SaveScore", -1), 300) << "a lost stage's kills are not kept";
    EXPECT_THAT(TraceMatching("store.set SaveScore"), IsEmpty());
}

// Game time stands still in the pause while the simulated wall clock goes on. The blow is
// therefore measured with the first and the recharge with the second.
TEST_F(StagePlay, ASkillRechargesAcrossThePauseWithThePausedTimeLeftOut) {
    Open("11.Stage1");
    // Waits for a zombie in reach so that the skill's blow has something to score on.
    ASSERT_TRUE(RunUntil([&] { return ZombieInReach(); }, 5));
    auto& skill = *Object("Stage/Canvas/GameUI/Special1").GetComponent<tv::Button>();
    Press("Special1");
    Frames(1);
    const double pressed = LastFrame();
    // The clock has already moved past the frame just run, so one frame is taken off to get the
    // wall time of the press.
    const int64_t pressedWall = clock->NowMicros() - static_cast<int64_t>(kFrame * 1e6);
    EXPECT_FALSE(skill.interactable);
    EXPECT_TRUE(Hero().buttonAction2) << "the press reached the skill";

    RunFor(0.5);
    Press("Menu");
    Frames(1);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_TRUE(Stage().IsPopupPause);
    EXPECT_TRUE(Shown("Stage/Canvas/PopupPause"));
    const double heldAt = Now();
    std::map<const CharacterControl*, tv::Vec3> where;
    for (const CharacterControl* z : LiveZombies())
        where[z] = z->transform().position();
    // With no zombie in play, the loop that compares positions would pass without checking
    // anything.
    ASSERT_FALSE(where.empty());
    const float fill =
        Object("Stage/Canvas/GameUI/Special1/Charge").GetComponent<tv::Image>()->fillAmount;

    // RunFor counts frames, not game time, so this is 600 steps even though Now does not move.
    RunFor(10);
    EXPECT_EQ(Now(), heldAt) << "game time stands in the pause";
    for (const auto& [z, at] : where)
        EXPECT_EQ(z->transform().position(), at) << "a zombie moved in the pause";
    EXPECT_FALSE(skill.interactable);
    EXPECT_EQ(Object("Stage/Canvas/GameUI/Special1/Charge").GetComponent<tv::Image>()->fillAmount,
              fill);

    Press("Resume");
    Frames(1);
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_FALSE(Stage().IsPopupPause);
    EXPECT_FALSE(Shown("Stage/Canvas/PopupPause"));
    // One for Menu and one for Resume; the press on Special1 adds no such line.
    EXPECT_EQ(TraceMatching("sound Button").size(), 2u);

    // The skill's blow lands 1.2 s of game time after the press, the pause not counted.
    const int before = Score();
    ASSERT_TRUE(RunUntil([&] { return Score() > before; }, 2));
    // Of the 1.2 s, about 0.5 s ran before the pause and the other 0.7 s after it.
    EXPECT_NEAR(LastFrame() - pressed, 1.2, kFrame + 1e-6);

    ASSERT_TRUE(RunUntil([&] { return skill.interactable; }, 5));
    // Takes off the last frame as was done for the press, so both ends are measured from the start
    // of their frames.
    const double rechargeWall = (clock->NowMicros() - pressedWall) / 1e6 - kFrame;
    // 3 s of play plus the 10 s pause, to the frame at each end of the pause.
    EXPECT_NEAR(rechargeWall, 3 + 10, 2 * kFrame + 1e-3);
    EXPECT_FALSE(Shown("Stage/Canvas/GameUI/Special1/Charge"));
}

TEST_F(StagePlay, TheLastStageGrowsItsAreaAndSendsEachWaveAtOnce) {
    Open("11.Stage10");
    Frames(1);
    EXPECT_EQ(Store().GetInt("ClearStage", -1), 1);
    EXPECT_THAT(TraceMatching("music"), ElementsAre("music Ending"));
    ASSERT_TRUE(PlayUntil(
        [&] {
            Watch();
            return Shown("Stage/Canvas/PopupFullVersion");
        },
        60));
    EXPECT_EQ(areas, (std::vector<StepArea>{{0, "Step 0", "Step 1"},
                                            {1, "Step 0", "Step 2"},
                                            {2, "Step 0", "Step 3"},
                                            {3, "Step 0", "Step 4"},
                                            {4, "Step 0", "Step 5"}}));
    // The arrow object stays hidden in this stage, yet each clear still logs a ShowArrow line, and
    // the loop below takes its times from those lines.
    EXPECT_FALSE(arrowEverShown);
    // Each clear announces the next step in the same frame.
    for (int step = 1; step <= 4; ++step) {
        // For step 2 this finds the second ShowArrow line, written by the clear of step 1, and
        // Spawn 2 must be announced at that same time.
        const std::string name = "W >>> EnemyManager_OnStep - name: Spawn " + std::to_string(step);
        double arrow = -1;
        int seen = 0;
        for (const Line& l : log)
            if (l.text == "W >>> ShowArrow" && ++seen == step) arrow = l.time;
        EXPECT_EQ(FirstLogged(name), arrow) << name;
    }
    const int score = Score();
    // Open was given no prepare here, so no score is carried in and the total is five Normal kills
    // alone.
    EXPECT_EQ(score, 5 * CharacterControl::ScorePoints(ZombieType::Normal));

    Press("No");
    Frames(1);
    const double pressed = LastFrame();
    // The score is recorded at the press because the ending comes next; after the first stage the
    // same point leaves no record.
    EXPECT_EQ(FirstLogged("W [ScoreManager] RecordCenter: " + std::to_string(score)), pressed);
    EXPECT_THAT(Board(), ElementsAre(score));
    EXPECT_THAT(TraceMatching("url"), IsEmpty());
    // The scene is due 5 + 2 = 7 s after the press, which leaves a second to spare.
    ASSERT_TRUE(RunUntil([&] { return world.sceneName() == "11.StageEnding"; }, 8));
    EXPECT_NEAR(FirstTraced("scene 11.StageEnding") - pressed, 5 + 2, 1e-6);
    EXPECT_EQ(Store().GetInt("SaveScore", -1), score);
}

}  // namespace
}  // namespace stageplay
