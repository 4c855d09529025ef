/*
 * Plays entire stages frame by frame with scripted stick and button input, then checks what the
 * player would see and what is kept for the next stage. PlayFrame is the simulated player and
 * PlayUntil repeats it, while RunUntil lets time pass without new input, for waits and fades. Both
 * loops are bounded in game seconds, so a stage that gets stuck fails its test instead of hanging.
 * Evidence comes from shown objects, the store, and the log and trace of the fixture world.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/stage/PopupPause.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/stage/StageFixture.h"

namespace game::test {
namespace {

// Whole stages played through the on-screen buttons and the stick, as a player would: the
// hero strikes whatever stands in his sword's reach and walks on whenever the way is open.
class PlayTest : public StageFixture {
protected:
    tv::Input& Input() { return *world.GetSystem<tv::Input>(); }
    CharacterControl& Hero() { return Character("Torvane"); }
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }

    bool InReach(const CharacterControl& zombie) {
        const tv::Vec3 hero = Hero().transform().position();
        const tv::Vec3 at = zombie.transform().position();
        // Ahead means to the right: a zombie 1.5 further along x and 0.5 away in depth is in
        // reach, one behind the hero is not.
        return !zombie.IsDrop && at.x > hero.x && at.x - hero.x < 2 && std::abs(at.z - hero.z) < 1;
    }

    // One frame of play. `spare` leaves the zombies of the last step alone until one has hurt
    // the hero.
    void PlayFrame(bool spare) {
        bool target = false;
        for (CharacterControl* z : LiveZombies())
            target = target || InReach(*z);
        // Step 4 is the fifth and last. Energy still equal to its starting value means that no
        // blow has landed, so the sword waits until one does.
        const bool holdFire = spare && Waves().currentStep == 4 && Hero().Enegy == startEnegy;
        if (target) {
            Input().SetScriptAxes({0, 0});
            // At most one press every 0.3 s. Since lastPress starts at -1, the first press is
            // never held back.
            if (!holdFire && Now() - lastPress >= 0.3) {
                Input().QueuePress("Sword");
                lastPress = Now();
            }
        } else {
            // The hero walks right only once the step is clear; otherwise he stands and lets the
            // zombies come to him.
            Input().SetScriptAxes({Waves().IsStepClear() ? 1.f : 0.f, 0});
        }
        Frames(1);
    }
    bool PlayUntil(const std::function<bool()>& done, double timeout, bool spare = false) {
        const double end = Now() + timeout;
        while (!done() && Now() < end)
            PlayFrame(spare);
        // Releases the stick so that the hero does not keep walking during whatever the test does
        // next.
        Input().SetScriptAxes({0, 0});
        return done();
    }
    bool RunUntil(const std::function<bool()>& done, double timeout) {
        const double end = Now() + timeout;
        while (!done() && Now() < end)
            Frames(1);
        return done();
    }
    int Count(std::string_view text) const {
        int n = 0;
        for (const Line& l : log)
            n += l.text == text;
        return n;
    }

    int32_t startEnegy = 0;
    double lastPress = -1;
};

TEST_F(PlayTest, AStageOfFiveStepsIsPlayedToItsClearAndCarriesEnergyAndScoreOn) {
    Open("11.Stage1");
    Frames(1);
    EXPECT_TRUE(Shown("Torvane"));
    EXPECT_FALSE(Shown("Torvane Intro"));
    startEnegy = Hero().Enegy;
    // Also the reference for holding fire: were startEnegy not the hero's real energy, the last
    // zombies would be struck at once.
    ASSERT_EQ(startEnegy, 200);

    ASSERT_TRUE(PlayUntil([&] { return Shown("Stage/Canvas/PopupFullVersion"); }, 120, true));
    for (const char* spawner :
         {"Gate Spawn", "Waker", "Digger", "Sky Spawn", "Last Spawn", "Late Spawn"})
        EXPECT_EQ(Count(std::string("W >>> EnemyManager_OnStep - name: ") + spawner), 1) << spawner;
    EXPECT_EQ(Count("W >>> WakeZombie"), 1);
    EXPECT_EQ(Count("W >>> UndergroundZombie"), 1);
    EXPECT_EQ(Count("I >>> WaitDownWake"), 1);
    // Five steps but four arrows: clearing the last one opens the popup instead.
    EXPECT_EQ(Count("W >>> ShowArrow"), 4);
    EXPECT_EQ(Waves().currentStep, 4);
    EXPECT_EQ(Stage().StepAreaStart->name(), "Step 4");
    const int32_t enegy = Hero().Enegy;
    EXPECT_LT(enegy, startEnegy);  // the biter got him once
    EXPECT_EQ(Store().GetInt("Enegy", -1), enegy);
    const int score = ScoreManager::Instance->score;
    // Seven ordinary zombies fall in the stage, and each counts once.
    EXPECT_EQ(score, 7 * CharacterControl::ScorePoints(ZombieType::Normal));

    Input().QueuePress("No");
    Frames(1);
    // After a frame the clock already stands at the next one, so the press was handled one frame
    // earlier. The same correction is applied to the panel's time below.
    const double pressed = Now() - kFrame;
    ASSERT_TRUE(RunUntil([&] { return Shown("Stage/Canvas/StageClear"); }, 4));
    EXPECT_NEAR(Now() - kFrame - pressed, 3, kFrame / 2);
    EXPECT_EQ(Store().GetInt("SaveScore", -1), score);
    ASSERT_TRUE(RunUntil([&] { return world.sceneName() == "11.Stage2"; }, 6));
    // Stage 2 takes up the stored energy and score in its first frame, not during the load.
    Frames(1);
    EXPECT_EQ(Hero().Enegy, enegy);
    EXPECT_EQ(ScoreManager::Instance->score, score);
    // Already 2 although stage 2 has only begun, since the record is written at a stage's start.
    EXPECT_EQ(Store().GetInt("ClearStage", -1), 2);
    const std::vector<std::string> scenes = Traced("scene");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "11.Stage1", "11.Stage2"}));
}

TEST_F(PlayTest, AGameOverShowsTheVideoAndThePanelSubmitsTheScoreAndReturnsToTheMenu) {
    Open("GameOver");
    // Both values go in after the boot and before the first frame, so the stage starts from them.
    Store().SetInt("Enegy", 10);
    Store().SetInt("SaveScore", 70);
    // No button is pressed, so the zombies are left to finish the weakened hero.
    ASSERT_TRUE(RunUntil([&] { return Hero().IsDie(); }, 20));
    const double died = Now() - kFrame;
    EXPECT_EQ(Traced("ad-video"), std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(Shown("Stage/Canvas/GameOver"));
    // The submitted score is the stored 70, taken over when the stage started.
    EXPECT_TRUE(Logged("W [ScoreManager] RecordCenter: 70"));
    ASSERT_TRUE(RunUntil([&] { return world.sceneName() == "01.Menu"; }, 6));
    // 2 s on the panel, then the fade with its tip.
    EXPECT_GE(Now() - died, 2 + 2 - kFrame);
    EXPECT_EQ(Store().GetInt("SaveScore", -1), 70);
}

TEST_F(PlayTest, LeavingFromThePauseRestoresTimeSubmitsTheScoreAndGoesToTheMenu) {
    Open("GameOver");
    Frames(30);
    Input().QueuePress("Menu");
    Frames(1);
    EXPECT_TRUE(Stage().IsPopupPause);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_TRUE(Shown("Stage/Canvas/PopupPause"));
    EXPECT_EQ(Traced("sound"), std::vector<std::string>{"Button"});
    const double held = Now();
    Frames(60);
    // Exact equality is meant: at time scale 0 the sixty frames add nothing to the clock.
    EXPECT_EQ(Now(), held);  // game time stands
    Input().QueuePress("Leave");
    Frames(1);
    EXPECT_FALSE(Stage().IsPopupPause);
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_EQ(Traced("sound"), (std::vector<std::string>{"Button", "Button"}));
    EXPECT_TRUE(Logged("W [ScoreManager] RecordCenter: 0"));
    // Answered, the popup goes; a second tap, by the button or in the same frame, does nothing.
    EXPECT_FALSE(Shown("Stage/Canvas/PopupPause"));
    Input().QueuePress("Leave");
    Frames(1);
    // Calls the handler directly, since a hidden popup's button can no longer be pressed.
    Object("Stage/Canvas/PopupPause").GetComponent<PopupPause>()->ClickMenu();
    EXPECT_EQ(Traced("sound"), (std::vector<std::string>{"Button", "Button"}));
    EXPECT_EQ(Count("W [ScoreManager] RecordCenter: 0"), 1);
    // Clears the trace, so the scene list at the end holds only what is loaded from here on.
    Forget();
    EXPECT_TRUE(RunUntil([&] { return world.sceneName() == "01.Menu"; }, 3));
    // Two more seconds would reveal a second load of the menu, had a later tap queued one.
    Frames(120);
    EXPECT_EQ(Traced("scene"), std::vector<std::string>{"01.Menu"});
}

}  // namespace
}  // namespace game::test
