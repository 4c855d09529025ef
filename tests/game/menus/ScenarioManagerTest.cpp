#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "game/characters/CharacterControl.h"
#include "game/cinematics/ScenarioManager.h"
#include "game/stage/EnemyManager.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using game::CharacterControl;
using game::MotionType;
using game::ScenarioData;
using game::ScenarioManager;
using game::ScenarioType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the player sees of an intro, frame by frame.
struct Look {
    std::string speech;  // empty while the speech box is hidden
    std::string title;   // empty while the title box is hidden
    bool backdrop = false;
    bool scripted = false;  // the hero's own frame update is off
    bool running = false;
    int sword = 0;
    int special = 0;
    int wave = -1;
};

// The intro stage of the fixture, played after the boot scene's services. Every change of
// what shows is written down with the time of the frame it happened in, so that a whole
// intro compares as one timeline.
class ScenarioTest : public menustest::MenusFixture {
protected:
    void Enter() {
        Load("00.Boot");
        Frames(1);
        Load("Intro");
        frame = 0;
        last = Sample();
        Forget();
    }
    ScenarioManager& Intro() { return Get<ScenarioManager>("Intro"); }
    CharacterControl& Hero() { return Get<CharacterControl>("Actors/Torvane"); }
    tv::Animator& HeroAnimator() { return Get<tv::Animator>("Actors/Torvane/Model"); }

    Look Sample() {
        Look l;
        if (Shown("Canvas/TextBox")) l.speech = Get<tv::Text>("Canvas/TextBox/Frame/Speech").text;
        if (Shown("Canvas/StageBox")) l.title = Get<tv::Text>("Canvas/StageBox/Title").text;
        l.backdrop = Shown("Intro/Backdrop 1") && Shown("Intro/Backdrop 2");
        l.scripted = !Hero().IsUpdate;
        l.running = Hero().GetMotionType() == MotionType::Run;
        l.sword = HeroAnimator().GetInteger("attack_normal");
        l.special = HeroAnimator().GetInteger("attack_special");
        l.wave = game::EnemyManager::Instance->currentStep;
        return l;
    }

    // Plays frames up to (not including) the one that begins at `seconds`.
    void PlayUntil(double seconds) {
        while (frame * menustest::kFrame < seconds - 1e-9) {
            world.Step(menustest::kFrame);
            Note(Sample());
            ++frame;
        }
    }

    void Note(const Look& now) {
        const std::string at = fmt::format("{:.2f} ", frame * menustest::kFrame);
        if (now.speech != last.speech)
            timeline.push_back(at + (now.speech.empty() ? "speech off" : "speech " + now.speech));
        if (now.title != last.title)
            timeline.push_back(at + (now.title.empty() ? "title off" : "title " + now.title));
        if (now.backdrop != last.backdrop)
            timeline.push_back(at + (now.backdrop ? "backdrop on" : "backdrop off"));
        if (now.scripted != last.scripted)
            timeline.push_back(at + (now.scripted ? "hero scripted" : "hero free"));
        if (now.running && !last.running) timeline.push_back(at + "run");
        if (!now.running && last.running) {
            const tv::Vec3 p = Hero().transform().position();
            timeline.push_back(at + fmt::format("stand at {:.2f} {:.2f}", p.x, p.z));
        }
        if (now.sword != 0 && last.sword == 0)
            timeline.push_back(at + fmt::format("sword {}", now.sword));
        if (now.special != 0 && last.special == 0)
            timeline.push_back(at + fmt::format("special {}", now.special));
        if (now.wave != last.wave) timeline.push_back(at + fmt::format("wave {}", now.wave));
        last = now;
    }

    int frame = 0;
    Look last;
    std::vector<std::string> timeline;
};

// Every entry counts its start from the intro's start; the walk ends where the script says in
// the coordinates of the hero's parent (moved 1 along x), the first speech's end hides the box
// while the second still runs, and the title shows for its second before the wave comes.
TEST_F(ScenarioTest, AnIntroPlaysEveryEntryOnItsOwnClock) {
    Enter();
    PlayUntil(4.5);
    EXPECT_THAT(
        timeline,
        ElementsAre("0.00 backdrop on", "0.25 speech Where is everyone?", "0.50 hero scripted",
                    "0.50 run", "1.00 speech They are coming!", "1.25 speech off",
                    "1.50 stand at 6.00 4.00", "2.00 sword 1", "3.00 title STAGE 1",
                    "3.00 backdrop off", "3.00 hero free", "4.00 title off", "4.00 wave 0"));
    EXPECT_THAT(Lines("E "), IsEmpty());
}

TEST_F(ScenarioTest, ASkippedIntroShowsOnlyTheTitleAndReleasesTheWaveOnTime) {
    Enter();
    Intro().isSkip = true;
    const tv::Vec3 start = Hero().transform().position();
    PlayUntil(4.5);
    EXPECT_THAT(timeline, ElementsAre("3.00 title STAGE 1", "4.00 title off", "4.00 wave 0"));
    EXPECT_FLOAT_EQ(Hero().transform().position().x, start.x);
    EXPECT_THAT(Lines("E "), IsEmpty());
}

// After the walk the stick does nothing until the end hands the hero back.
TEST_F(ScenarioTest, TheHeroTakesTheStickOnlyAfterTheEnd) {
    Enter();
    PlayUntil(1.6);
    world.GetSystem<tv::Input>()->SetScriptAxes({1, 0});
    PlayUntil(3.0);
    EXPECT_NEAR(Hero().transform().position().x, 6.0f, 1e-4f);
    PlayUntil(3.5);
    EXPECT_GT(Hero().transform().position().x, 6.5f);
}

// A strike goes through the hero's own buttons; an attack he has none for still takes his
// frame update away.
TEST_F(ScenarioTest, AnActionPressesTheButtonOfItsAttack) {
    struct Case {
        MotionType action;
        int sword, special;
    };
    const Case cases[] = {
        {MotionType::Action1, 1, 0}, {MotionType::Action2, 0, 1}, {MotionType::Action3, 0, 2},
        {MotionType::Action4, 0, 0}, {MotionType::Run, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        Enter();
        ScenarioData strike;
        strike.Model = &Object("Actors/Torvane");
        strike.Type = ScenarioType::Action;
        strike.TimeStart = 0.1f;
        strike.ActionType = c.action;
        Intro().Data = {strike};
        PlayUntil(0.1);
        EXPECT_TRUE(Hero().IsUpdate);
        PlayUntil(0.1 + menustest::kFrame);
        EXPECT_FALSE(Hero().IsUpdate);
        EXPECT_EQ(HeroAnimator().GetInteger("attack_normal"), c.sword);
        EXPECT_EQ(HeroAnimator().GetInteger("attack_special"), c.special);
    }
}

// A broken script plays what it can: an entry without its character is reported once by its
// kind and start, and the end still shows the title and releases the wave; a kind the game
// does not know plays nothing.
TEST_F(ScenarioTest, AnEntryWithoutItsCharacterIsReportedAndTheStageGoesOn) {
    Enter();
    ScenarioData walk;
    walk.Type = ScenarioType::Move;
    walk.TimeStart = 0.1f;
    walk.TimeRunnig = 0.5f;
    ScenarioData end;
    end.Type = ScenarioType::End;
    end.TimeStart = 0.2f;
    end.TimeRunnig = 0.1f;
    end.Text = "STAGE 2";
    ScenarioData unknown = walk;
    unknown.Type = static_cast<ScenarioType>(7);
    unknown.Model = &Object("Actors/Torvane");
    Intro().Data = {walk, end, unknown};
    PlayUntil(1.0);
    EXPECT_THAT(timeline, ElementsAre("0.00 backdrop on", "0.20 title STAGE 2", "0.20 backdrop off",
                                      "0.30 title off", "0.30 wave 0"));
    EXPECT_THAT(Lines("E "),
                ElementsAre("E [ScenarioManager] Intro: Move at 0.1 s: Model is not set",
                            "E [ScenarioManager] Intro: End at 0.2 s: Model is not set"));
}

// Each end shows its title and hands the hero back, but the waves, on their second step by
// the time of the second end, are not sent back to the first.
TEST_F(ScenarioTest, ASecondEndDoesNotSendTheFirstWaveAgain) {
    Enter();
    ScenarioData first;
    first.Model = &Object("Actors/Torvane");
    first.Type = ScenarioType::End;
    first.TimeStart = 0.1f;
    first.TimeRunnig = 0.1f;
    first.Text = "STAGE 1";
    ScenarioData second = first;
    second.TimeStart = 0.5f;
    second.Text = "AGAIN";
    Intro().Data = {first, second};
    PlayUntil(0.3);
    game::EnemyManager::Instance->AddStep();
    PlayUntil(1.0);
    EXPECT_THAT(timeline, ElementsAre("0.00 backdrop on", "0.10 title STAGE 1", "0.10 backdrop off",
                                      "0.20 title off", "0.20 wave 0", "0.30 wave 1",
                                      "0.50 title AGAIN", "0.60 title off"));
    EXPECT_THAT(
        Lines("W [ScenarioManager]"),
        ElementsAre("W [ScenarioManager] Intro: End at 0.5 s: the first wave is out already"));
}

}  // namespace
