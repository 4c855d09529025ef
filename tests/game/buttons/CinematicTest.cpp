#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/cinematics/CinematicManager.h"
#include "game/cinematics/CinematicStart4.h"
#include "game/cinematics/PopupFullVersion.h"
#include "game/services/CinematicMusic.h"
#include "game/services/TzSceneManager.h"
#include "game/services/ZombieSound.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/buttons/ButtonsFixture.h"

namespace {

using buttonstest::ButtonsFixture;
using game::CinematicManager;

class CinematicTest : public ButtonsFixture {
protected:
    // A run that came through the boot scene into `scene`, whose score started at 100 from
    // the store and has gained 50 since.
    void Enter(const std::string& scene) {
        if (!game::TzSceneManager::Instance) {
            Load("00.Boot");
            Frames(1);
        }
        Store().SetInt("SaveScore", 100);
        Load(scene);
        Frames(1);
        game::ScoreManager::Instance->AddScore(50);
        Forget();
    }
    CinematicManager& Manager() { return *CinematicManager::Instance; }
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
    int StoredScore() { return Store().GetInt("SaveScore", -1); }
    bool SceneAsked() { return !LogMatching("W >>> FadeIn").empty(); }
    bool SceneLoaded() { return !TraceMatching("scene 11.Stage2").empty(); }

    // Frames run until `done` holds after one, or -1 after `limit` frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (done()) return n;
        }
        return -1;
    }
};

TEST_F(CinematicTest, AStageEndWaitsAtThePopupForAPress) {
    Enter("StageEnd");
    Manager().StartEnd();
    EXPECT_TRUE(Shown("Canvas/PopupFullVersion"));
    Seconds(10);
    EXPECT_EQ(StoredScore(), 100);
    EXPECT_FALSE(Shown("Canvas/StageClear"));
    EXPECT_FALSE(SceneAsked());
}

// The banner 3 s after the press and the scene change asked for 2 s later, in game time
// (a second of pause on the way puts both back by a second); the popup closes at the press,
// so that the banner never lands on it.
TEST_F(CinematicTest, NoRunsTheStageClearOnGameTime) {
    Enter("StageEnd");
    Manager().UseFade = false;
    Manager().UseTip = false;
    Manager().StartEnd();
    Press("No");
    EXPECT_EQ(TraceMatching("play "), std::vector<std::string>{"play Button"});
    EXPECT_EQ(StoredScore(), 150);
    EXPECT_TRUE(LogMatching("W [ScoreManager] RecordCenter").empty());
    EXPECT_FALSE(Shown("Canvas/PopupFullVersion"));

    Frames(59);
    world.SetTimeScale(0);
    Frames(60);
    world.SetTimeScale(1);
    EXPECT_EQ(FramesUntil([&] { return Shown("Canvas/StageClear"); }), 180 - 59);
    EXPECT_FALSE(SceneAsked());
    EXPECT_EQ(FramesUntil([&] { return SceneAsked(); }), 120);
    EXPECT_FALSE(Shown("Canvas/PopupFullVersion"));
    // Always behind the fade with a tip, whatever the direct way would use.
    EXPECT_EQ(FramesUntil([&] { return SceneLoaded(); }), 120);
}

TEST_F(CinematicTest, YesOpensTheStorePageAndStillClearsTheStage) {
    Enter("StageEnd");
    Manager().StartEnd();
    Press("Yes");
    std::vector<std::string> clickThenPage;
    for (const std::string& line : TraceMatching())
        if (line.starts_with("play ") || line.starts_with("url ")) clickThenPage.push_back(line);
    EXPECT_EQ(clickThenPage,
              (std::vector<std::string>{"play Button",
                                        "url https://store.example.com/apps/torvane-test"}));
    EXPECT_EQ(StoredScore(), 150);
    EXPECT_GT(FramesUntil([&] { return SceneLoaded(); }), 0);
}

TEST_F(CinematicTest, OnlyTheStageBeforeTheEndingSubmitsTheScore) {
    struct Case {
        const char* next;
        std::vector<std::string> submitted;
    };
    const Case cases[] = {
        {"11.Stage2", {}},
        {"11.StageEnding", {"W [ScoreManager] RecordCenter: 150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        Enter("StageEnd");
        Manager().SceneName = c.next;
        Manager().StartEnd();
        Press("No");
        EXPECT_EQ(LogMatching("W [ScoreManager] RecordCenter"), c.submitted);
        EXPECT_EQ(StoredScore(), 150);
        EXPECT_GT(
            FramesUntil([&] { return !TraceMatching(std::string("scene ") + c.next).empty(); }), 0);
    }
}

// A double tap, or both buttons at once, answer the popup once: one click, one store page,
// the score stored once (a later score is not stored over it) and the scene asked for once.
TEST_F(CinematicTest, OnlyTheFirstAnswerActs) {
    struct Case {
        const char* first;
        const char* second;
        size_t pages;
    };
    const Case cases[] = {{"Yes", "No", 1}, {"No", "No", 0}, {"No", "Yes", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Enter("StageEnd");
        Manager().StartEnd();
        auto& popup = Get<game::PopupFullVersion>("Canvas/PopupFullVersion");
        Press(c.first);
        game::ScoreManager::Instance->AddScore(25);
        // The second tap as the button meets it, and as a tap that came in the same frame.
        Press(c.second);
        std::string(c.second) == "Yes" ? popup.ClickYes() : popup.ClickNo();
        EXPECT_EQ(TraceMatching("play "), std::vector<std::string>{"play Button"});
        EXPECT_EQ(TraceMatching("url ").size(), c.pages);
        EXPECT_EQ(StoredScore(), 150);
        EXPECT_FALSE(Shown("Canvas/PopupFullVersion"));
        // Banner, scene change and its fade with a tip all past.
        Seconds(10);
        EXPECT_EQ(LogMatching("W >>> FadeIn").size(), 1u);
        EXPECT_EQ(TraceMatching("scene 11.Stage2").size(), 1u);
        EXPECT_EQ(StoredScore(), 150);
    }
}

// A cut-scene hands over at once with its own fade and tip settings: the fade shows as the
// overlay's fade-in, the tip as the longer wait behind it.
TEST_F(CinematicTest, ADirectEndLoadsTheNextSceneAsSet) {
    struct Case {
        bool useFade;
        bool useTip;
        bool fades;
        int frames;
    };
    const Case cases[] = {
        {true, true, true, 120},
        {true, false, true, 60},
        {false, true, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade " << c.useFade << " tip " << c.useTip);
        Enter("Cinematic");
        Manager().UseFade = c.useFade;
        Manager().UseTip = c.useTip;
        Press("End");
        EXPECT_EQ(SceneAsked(), c.fades);
        EXPECT_EQ(FramesUntil([&] { return SceneLoaded(); }), c.frames);
        EXPECT_EQ(StoredScore(), 100) << "a direct end stores no score";
        EXPECT_TRUE(LogMatching("W [ScoreManager]").empty());
    }
}

TEST_F(CinematicTest, KeyCJumpsToTheStageClear) {
    Enter("Cinematic");
    world.GetSystem<tv::Input>()->QueueKeyTap(tv::Key::C);
    Frames(1);
    EXPECT_EQ(StoredScore(), 150);
    EXPECT_EQ(FramesUntil([&] { return SceneAsked(); }), 300);
}

TEST_F(CinematicTest, TheCutSceneAfterTheStagesEndsTheCarriedSounds) {
    Load("00.Boot");
    Load("Carried");
    Frames(1);
    Load("Start4");
    Forget();
    Frames(1);
    EXPECT_FALSE(game::ZombieSound::Instance);
    EXPECT_EQ(world.Find("Zombie Voice", true), nullptr);
    ASSERT_TRUE(game::CinematicMusic::Instance);

    Get<game::CinematicStart4>("Cinematic").StopMusic();
    Frames(1);
    EXPECT_FALSE(game::CinematicMusic::Instance);
    EXPECT_EQ(world.Find("Cinematic Music", true), nullptr);
    EXPECT_EQ(LogMatching("W >>> SoundEnd").size(), 2u);
    EXPECT_TRUE(LogMatching("E ").empty());
}

TEST_F(CinematicTest, WithNothingCarriedTheCutSceneDoesNothing) {
    Load("Start4");
    Frames(1);
    Get<game::CinematicStart4>("Cinematic").StopMusic();
    Frames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(CinematicTest, TheCreditsPlayTheEndingMusic) {
    Load("00.Boot");
    Frames(1);
    Forget();
    Load("01.Credit");
    Frames(1);
    EXPECT_EQ(TraceMatching("music"), std::vector<std::string>{"music Ending"});
}

}  // namespace
