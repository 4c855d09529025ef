// The stages played headless: each one's start hands play over, a plain scripted player clears
// the first stage, and a hero who does nothing there is overrun.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/stage/CameraFollow.h"
#include "tests/game/stages/StagesFixture.h"
#include "tests/support/ByRowName.h"

namespace stages {
namespace {

using ::testing::IsEmpty;

class StageStart : public StagesFixture, public ::testing::TestWithParam<StageRow> {};

// With or without an intro, the first wave comes with the hero in the player's hands, his
// buttons on screen and the camera following him, and nothing goes wrong on the way: a player
// who pushes on from the start meets the first wave in the first step.
TEST_P(StageStart, TheFirstWaveFindsTheHeroInThePlayersHands) {
    Open(GetParam().stage);
    Input().SetScriptAxes({1, 0});
    ASSERT_TRUE(RunUntil(15, [](StagesFixture& f) { return f.Waves().currentStep == 0; }))
        << "no wave in 15 s";
    Frames(1);
    EXPECT_TRUE(Stage().Torvane->activeInHierarchy());
    EXPECT_TRUE(Hero().IsUpdate);
    if (Stage().TorvaneCinematic) {
        EXPECT_FALSE(Stage().TorvaneCinematic->activeInHierarchy());
    }
    EXPECT_TRUE(Stage().GameUI->activeInHierarchy());
    EXPECT_TRUE(Stage().CameraMain->enabled());
    // A few seconds of the first wave.
    Frames(180);
    EXPECT_EQ(Waves().currentStep, 0) << "the first step is fought, not walked past";
    EXPECT_EQ(Stage().currentStep, 1);
    EXPECT_THAT(LogMatching("E "), IsEmpty());
    EXPECT_THAT(LogMatching("W [Input]"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(TenStages, StageStart, ::testing::ValuesIn(Stages()),
                         gametest::ByRowName());

class FirstStage : public StagesFixture, public ::testing::Test {
protected:
    void SetUp() override { Open(1); }
};

// The plainest player there is: the stick held right, the sword tapped at a steady beat. Two
// taps a second let each blow of the chain play out; quicker taps overlap the blows' hit
// windows on the one sword volume, and a window that closes switches off the one just opened.
TEST_F(FirstStage, APlayerWhoHoldsRightAndSwingsReachesTheClear) {
    constexpr double kBeat = 0.5;
    Input().SetScriptAxes({1, 0});
    // The buttons come up with the stage's start, in the first frame.
    Frames(1);
    double nextSwing = Now();
    const double limit = 240;
    while (!Shown("Stage/Canvas/PopupFullVersion") && Now() < limit &&
           !Shown("Stage/Canvas/GameOver")) {
        if (Now() >= nextSwing) {
            Input().QueuePress("ButtonSword");
            nextSwing += kBeat;
        }
        Frames(1);
    }
    ASSERT_TRUE(Shown("Stage/Canvas/PopupFullVersion"))
        << (Shown("Stage/Canvas/GameOver") ? "the hero fell" : "not cleared in time") << " in step "
        << Waves().currentStep << " at " << Now() << " s";
    RecordProperty("clear_seconds", std::to_string(LastFrame()));
    // The energy he ends with is what the next stage starts from.
    EXPECT_EQ(Store().GetInt("Enegy", -1), Hero().Enegy);
    EXPECT_THAT(LogMatching("W [Input]"), IsEmpty()) << "a press found no button";

    Input().SetScriptAxes({0, 0});
    Input().QueuePress("ButtonFullNo");
    Frames(1);
    ASSERT_TRUE(
        RunUntil(10, [](StagesFixture& f) { return !f.TraceMatching("scene 11.Stage2").empty(); }));
    EXPECT_THAT(LogMatching("E "), IsEmpty());
}

TEST_F(FirstStage, AHeroWhoStandsStillIsOverrunAndTheGameGoesBackToTheMenu) {
    ASSERT_TRUE(RunUntil(60, [](StagesFixture& f) { return f.Shown("Stage/Canvas/GameOver"); }))
        << "the hero still stands with " << Hero().Enegy << " energy";
    EXPECT_EQ(Hero().Enegy, 0);
    EXPECT_EQ(Waves().currentStep, 0);
    ASSERT_TRUE(RunUntil(6, [](StagesFixture& f) {
        return !f.TraceMatching("scene 01.Menu").empty();
    })) << "no way back to the menu";
    EXPECT_EQ(TraceMatching("scene ").back(), "scene 01.Menu");
}

}  // namespace
}  // namespace stages
