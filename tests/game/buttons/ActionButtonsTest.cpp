/*
 * Checks that the stage's on-screen buttons reach the hero and the stage controller, and that a
 * skill's recharge leaves paused time out. The first two tests load the stage through EnterStage,
 * queue presses by button name, and read the result from the hero's fields, the button and its
 * overlay, the time scale and the recorded lines. The last test builds its objects by hand and
 * calls them directly, to see what they report when their partners are absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/MotionType.h"
#include "game/services/TzSceneManager.h"
#include "game/stage/GameButtons.h"
#include "game/stage/GameMain.h"
#include "game/stage/TorvaneMain.h"
#include "tests/game/buttons/ButtonsFixture.h"

namespace {

using buttonstest::ButtonsFixture;
using game::CharacterControl;

class ActionButtonsTest : public ButtonsFixture {
protected:
    // Ends with Forget, so that later checks on the recorded lines see only what the test itself
    // causes. The boot scene is loaded only while no scene manager exists, but the stage is loaded
    // on every call.
    void EnterStage() {
        if (!game::TzSceneManager::Instance) Load("00.Boot");
        Load("Stage");
        Frames(1);
        Forget();
    }
    // Looked up at each call, because a reference kept across EnterStage would belong to the stage
    // loaded before.
    CharacterControl& Hero() { return Get<CharacterControl>("Torvane"); }
    game::GameMain& Stage() { return *game::GameMain::Instance; }
    bool Ready(const std::string& button) {
        return Get<tv::Button>("Canvas/" + button).interactable;
    }
    bool Recharging(const std::string& button) {
        return Object("Canvas/" + button + "/ChargeImage").activeSelf();
    }
    // The clock moves before the press is queued, so the frame that handles the press already
    // reads the later time.
    void PressAfter(double ms, const std::string& button) {
        clock->AddMillis(ms);
        Press(button);
    }
};

// What a press has set going on the hero: the sword chain, one skill each, the kick chain
// and the dash; the skill buttons also start their own recharge.
TEST_F(ActionButtonsTest, EachButtonRunsItsOwnActionOfTheHero) {
    struct Case {
        const char* button;
        std::vector<bool> started;  // sword, skill 1, skill 2, skill 3, kick, dash
        // Idle marks a row whose motion is not checked; it does not claim that the hero stays
        // idle.
        game::MotionType motion;
        bool recharges;
    };
    const Case cases[] = {
        {"Sword", {true, false, false, false, false, false}, game::MotionType::Action1, false},
        {"Special1", {false, true, false, false, false, false}, game::MotionType::Action2, true},
        {"Special2", {false, false, true, false, false, false}, game::MotionType::Action3, true},
        {"Special3", {false, false, false, true, false, false}, game::MotionType::Action3, true},
        {"Kick", {false, false, false, false, true, false}, game::MotionType::Idle, false},
        {"Dash", {false, false, false, false, false, true}, game::MotionType::Idle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Loading the stage again for each row keeps one press's flags and kick count out of the
        // next row's result.
        EnterStage();
        Press(c.button);
        const CharacterControl& hero = Hero();
        // Same order as the table's flags. The kick chain has a counter instead of a flag, so its
        // first hit reads as a count of 1.
        const std::vector<bool> started = {hero.buttonAction1,        hero.buttonAction2,
                                           hero.buttonAction3,        hero.buttonAction4,
                                           hero.kickAttackCount == 1, hero.buttonDash};
        EXPECT_EQ(started, c.started);
        if (c.motion != game::MotionType::Idle) {
            EXPECT_EQ(hero.motionType, c.motion);
        }
        if (c.recharges) {
            EXPECT_FALSE(Ready(c.button));
            EXPECT_TRUE(Recharging(c.button));
        }
        EXPECT_TRUE(TraceMatching("play ").empty())
            << "the action buttons make no sound of their own";
        EXPECT_EQ(world.time().timeScale(), 1.0f);
    }
}

// The menu button pauses through the stage controller; the recharge running meanwhile takes
// the 10 s behind the popup out by itself and ends 10 s late.
TEST_F(ActionButtonsTest, ASkillRechargesAcrossThePause) {
    EnterStage();
    Press("Special1");
    PressAfter(200, "Menu");
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(Stage().IsPopupPause);
    EXPECT_TRUE(Object("Canvas/PopupPause").activeSelf());
    EXPECT_EQ(TraceMatching("play "), std::vector<std::string>{"play Button"});
    EXPECT_TRUE(Recharging("Special1")) << "the pause does not touch the recharge";

    // These 99 frames and the 100 ms before Resume make 10 s: paused at 200 ms, resumed at 10200
    // ms.
    for (int frame = 0; frame < 99; ++frame)
        FrameAfter(100);
    PressAfter(100, "Resume");
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(Stage().IsPopupPause);

    // The first 200 ms ran before the pause, so 800 ms are left at 10200 and the button is ready
    // at 11000. If it never is, readyAt stays -1 and the check fails.
    int readyAt = -1;
    for (int t = 10300; t <= 12000 && readyAt < 0; t += 100) {
        FrameAfter(100);
        if (Ready("Special1")) readyAt = t;
    }
    EXPECT_EQ(readyAt, 11000);
}

TEST_F(ActionButtonsTest, WithoutTheHeroThePressesAreReportedOnceAndDoNothing) {
    tv::Object& hero = world.CreateObject("Torvane Without Character");
    game::TorvaneMain* facade = hero.AddComponent<game::TorvaneMain>();
    EXPECT_EQ(LogMatching("E "),
              std::vector<std::string>{"E [TorvaneMain] Not found characterControl"});
    facade->ActionSword();
    facade->ActionSpecial1();
    facade->ActionMenu();
    facade->ActionMenu();
    EXPECT_EQ(LogMatching("E ").size(), 2u) << "one more for the missing stage controller";

    // With the facade gone, GameButtons has nothing to pass its clicks to; Forget drops the
    // earlier errors so that the exact list below holds its single report for two clicks.
    world.DestroyNow(&hero);
    Forget();
    auto* buttons = world.CreateObject("Buttons").AddComponent<game::GameButtons>();
    buttons->ClickSword();
    buttons->ClickDash();
    EXPECT_EQ(LogMatching("E "), std::vector<std::string>{
                                     "E [GameButtons] Not found TorvaneMain: the action buttons do "
                                     "nothing"});
}

}  // namespace
