#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"
#include "game/menus/SceneMenu.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/platform/LeaderboardPanel.h"
#include "game/platform/LeaderboardService.h"
#include "game/services/BGMType.h"
#include "game/services/TzSoundManager.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using game::SceneMenu;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

using Strings = std::vector<std::string>;

// Every key but the language with its value, to compare the run's keys before and after.
Strings Dump(const tv::PersistentStore& store) {
    Strings out;
    for (const tv::StoreEntry& e : store.List())
        if (e.key != "Language")
            out.push_back(
                e.key + "=" +
                (e.kind == tv::StoreKind::Int ? std::to_string(e.intValue) : e.stringValue));
    return out;
}

// The fixture's main menu, reached from the boot scene with a run in progress: a kept score
// of 300, the hero's kept energy of 120 and a clear-stage record of 5.
class SceneMenuTest : public menustest::MenusFixture {
protected:
    void Enter() {
        Load("00.Boot");
        Frames(1);
        store().SetInt("SaveScore", 300);
        store().SetInt("Enegy", 120);
        store().SetInt("ClearStage", 5);
        Load("01.Menu");
        Frames(1);
        Forget();
    }
    SceneMenu& Menu() { return Get<SceneMenu>("Menu"); }
    // What a press did to the kept run, the sounds and the music, in order.
    Strings Effects() const {
        Strings out;
        for (const std::string& line : trace)
            for (const char* prefix :
                 {"store.set SaveScore", "store.set Enegy", "store.delete", "sound ", "music"})
                if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }
    // Frames until the named scene has come up, or -1 after `limit`.
    int FramesUntilScene(const std::string& scene, int limit = 300) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (!Traced("scene " + scene).empty()) return n;
        }
        return -1;
    }
};

// New game and continue clear the kept run (the clear-stage record does not matter) and
// leave behind the fade; new game goes to the opening without a tip, continue to the first
// stage with one; the test-play shortcut and the credits keep everything as it is.
TEST_F(SceneMenuTest, EachWayOutKeepsOrClearsTheRunAndLeavesOnTime) {
    struct Case {
        Strings presses;
        Strings effects;
        std::string scene;
        int frames;
        Strings stored;  // the run's keys once the scene is up
    };
    const Case cases[] = {
        {{"Play"},
         {"store.set SaveScore int 0", "store.delete Enegy", "music-stop", "sound Button"},
         "02.Cinematic_Start 1",
         60,
         {"ClearStage=5", "SaveScore=0"}},
        {{"New Game", "Yes"},
         {"store.set SaveScore int 0", "store.delete Enegy", "music-stop", "sound Button"},
         "02.Cinematic_Start 1",
         60,
         {"ClearStage=5", "SaveScore=0"}},
        {{"Continue"},
         {"sound Button", "store.set SaveScore int 0", "store.delete Enegy"},
         "11.Stage1",
         120,
         {"ClearStage=5", "SaveScore=0"}},
        {{"Test Play"}, {}, "11.Stage1", 120, {"ClearStage=5", "Enegy=120", "SaveScore=300"}},
        {{"Credit"},
         {"sound Button"},
         "01.Credit",
         60,
         {"ClearStage=5", "Enegy=120", "SaveScore=300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.back());
        Enter();
        for (const std::string& button : c.presses)
            Press(button);
        EXPECT_THAT(Effects(), ElementsAreArray(c.effects));
        EXPECT_THAT(log, Contains("W >>> FadeIn"));
        EXPECT_EQ(FramesUntilScene(c.scene), c.frames);
        EXPECT_THAT(Dump(store()), ElementsAreArray(c.stored));
    }
}

// A second press during the fade, on the same button or another, changes nothing more.
TEST_F(SceneMenuTest, TheMenuLeavesOnlyOnce) {
    Enter();
    Press("Play");
    Forget();
    for (const char* button : {"Play", "Continue", "Test Play", "Credit"})
        Press(button);
    EXPECT_THAT(Effects(), IsEmpty());
    EXPECT_EQ(FramesUntilScene("02.Cinematic_Start 1"), 60 - 4);
    Frames(120);
    EXPECT_THAT(Traced("scene "), ElementsAreArray(Strings{"scene 02.Cinematic_Start 1"}));
}

// The buttons that stay in the menu play the click and do only their own thing.
TEST_F(SceneMenuTest, TheOtherButtonsClickAndDoOnlyTheirOwnThing) {
    struct Case {
        std::string button;
        Strings effects;  // besides the click
    };
    const Case cases[] = {
        {"Score", {}},
        {"Full Version", {"url https://store.example.com/apps/torvane-menu"}},
        {"More Games", {"url https://store.example.com/developers/torvane-menu"}},
        {"Lang KR", {"store.set Language string KR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Enter();
        const Strings before = Dump(store());
        Press(c.button);
        Strings seen;
        for (const std::string& line : trace)
            if (!line.starts_with("play ")) seen.push_back(line);
        Strings expected = {"sound Button"};
        expected.insert(expected.end(), c.effects.begin(), c.effects.end());
        EXPECT_THAT(seen, ElementsAreArray(expected));
        EXPECT_EQ(Dump(store()), before);
    }
}

TEST_F(SceneMenuTest, TheScoreButtonShowsTheLeaderboard) {
    Enter();
    Press("Score");
    game::LeaderboardService* board = game::GooglePlayServiceManager::Instance->leaderboard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->panel(), nullptr);
    EXPECT_TRUE(board->panel()->gameObject().activeInHierarchy());
}

TEST_F(SceneMenuTest, ALanguageButtonSwitchesTheTextsAndKeepsTheCode) {
    Enter();
    Press("Lang JP");
    EXPECT_EQ(Get<tv::Text>("Canvas/Title").text, "メニュー");
    EXPECT_EQ(store().GetString("Language"), "JP");
}

TEST_F(SceneMenuTest, AskingForANewGameAndSayingNoChangesNothing) {
    Enter();
    const Strings before = Dump(store());
    Press("New Game");
    EXPECT_TRUE(Shown("Canvas/PopupNewGame"));
    Press("No");
    EXPECT_FALSE(Shown("Canvas/PopupNewGame"));
    Frames(180);
    EXPECT_EQ(Dump(store()), before);
    EXPECT_THAT(trace, IsEmpty());
}

// Coming back from a paused stage: the game runs again and the menu music returns; coming
// from the boot scene, whose music is already the menu's, it plays on without a restart.
TEST_F(SceneMenuTest, TheMenuRestoresGameSpeedAndItsMusic) {
    Load("00.Boot");
    Frames(1);
    game::TzSoundManager::Instance->SetBGM(game::BGMType::Game1);
    world.SetTimeScale(0);
    Forget();
    Load("01.Menu");
    Frames(1);
    EXPECT_THAT(trace, Contains("timescale 1"));
    EXPECT_THAT(trace, Contains("music Menu"));

    Forget();
    Load("01.Menu");
    Frames(1);
    EXPECT_THAT(Traced("music"), IsEmpty());
}

TEST_F(SceneMenuTest, TheCinematicFlagFollowsItsKey) {
    Enter();
    EXPECT_FALSE(Menu().isShowCinematic);
    Menu().SaveShowCinematic();
    EXPECT_EQ(store().GetInt("ShowCinematic", -1), 1);
    EXPECT_FALSE(Menu().isShowCinematic) << "read only when asked";
    Menu().LoadCheckShowCinematic();
    EXPECT_TRUE(Menu().isShowCinematic);

    Load("01.Menu");
    Frames(1);
    EXPECT_TRUE(Menu().isShowCinematic);
}

// A menu hero that is not the player keeps nothing, so the energy survives a new game; the
// menu says so as it comes up.
TEST_F(SceneMenuTest, AMenuHeroThatIsNotThePlayerLeavesTheEnergyAndIsReported) {
    Load("00.Boot");
    Frames(1);
    store().SetInt("Enegy", 120);
    Load("01.Menu");
    Get<game::CharacterControl>("Hero").IsPlayer = false;
    Frames(1);
    EXPECT_THAT(
        Lines("W [SceneMenu]"),
        ElementsAreArray(Strings{
            "W [SceneMenu] Menu: Torvane is not the player: the kept energy is never reset"}));
    Press("Play");
    EXPECT_EQ(store().GetInt("Enegy", -1), 120);
}

}  // namespace
