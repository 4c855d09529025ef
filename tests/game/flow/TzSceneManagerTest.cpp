/*
 * Follows scene changes through the scene manager: when the new scene comes up, what the overlay
 * logs, which scenes can be returned to and which objects survive. A change sets NowSceneName at
 * once, but the scene itself arrives only after a wait on game time, so the tests check just
 * before that frame and again after it. Waits asked for between frames need one frame more than
 * their length holds, which ThroughWait adds. Forget drops the lines from loading, so that the
 * logs and scene lists compared are the test's own.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/services/LoadingMain.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using Lines = std::vector<std::string>;
using SceneFlow = FlowFixture;

TEST_F(SceneFlow, BootOpensTheMenuAfterItsWaitAndOneSecondOfCover) {
    Load("00.Boot");
    Forget();
    ASSERT_TRUE(TzSceneManager::Instance);
    const double waiting = world.FindObjectOfType<LoadingMain>()->WaitingTime;

    // The boot controller's wait begins at the first frame.
    Frames(1);
    // The first frame began the wait at its own start, so these frames stop just short of the one
    // that begins when the wait is over.
    Seconds(waiting - kFrame);
    EXPECT_TRUE(Manager().NowSceneName.empty());
    Frames(1);
    EXPECT_EQ(Manager().NowSceneName, "01.Menu");
    // The boot scene has no name in NowSceneName, so leaving it adds nothing to go back to.
    EXPECT_THAT(Manager().sceneNames(), IsEmpty());
    EXPECT_EQ(LogMatching(), (Lines{"W >>> FadeIn"}));

    // The change was asked for inside the last frame, so one second of cover is 59 frames here and
    // the switch in the sixtieth.
    Seconds(1.0 - kFrame);
    EXPECT_THAT(Scenes(), IsEmpty());
    Frames(1);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu"}));
    EXPECT_EQ(LogMatching(), (Lines{"W >>> FadeIn", "W >>> FadeOut"}));
    EXPECT_TRUE(Exists("Menu"));
    EXPECT_FALSE(Exists("Loading"));
    EXPECT_TRUE(TzSceneManager::Instance);
    EXPECT_TRUE(FadeInOut::Instance);
}

// A tip lengthens the wait from 1 to 2 seconds only together with the fade; without the fade,
// showTip changes neither the wait nor the log.
struct WaitCase {
    bool useFade;
    bool showTip;
    double wait;
};

class SceneFlowWaits : public FlowFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneFlowWaits, TheSceneComesUpAfterItsWaitAndTheOverlayOnlyWhenAsked) {
    const WaitCase c = GetParam();
    Load("Services");
    Forget();
    Manager().LoadScene("01.Credit", c.useFade, c.showTip);
    EXPECT_EQ(Manager().NowSceneName, "01.Credit");
    EXPECT_EQ(LogMatching(), c.useFade ? Lines{"W >>> FadeIn"} : Lines{});

    // Asked for before the first frame: the change comes in the frame that begins at the wait.
    Seconds(c.wait);
    EXPECT_THAT(Scenes(), IsEmpty());
    Frames(1);
    EXPECT_EQ(Scenes(), (Lines{"01.Credit"}));
    EXPECT_EQ(LogMatching(), c.useFade ? (Lines{"W >>> FadeIn", "W >>> FadeOut"}) : Lines{});
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneFlowWaits,
                         ::testing::Values(WaitCase{true, true, 2.0}, WaitCase{true, false, 1.0},
                                           WaitCase{false, true, 1.0},
                                           WaitCase{false, false, 1.0}));

TEST_F(SceneFlow, GoingBackReturnsToTheSceneLeftOneFrameLaterWithoutCover) {
    Load("Services");
    Forget();
    Manager().LoadScene("01.Menu", true, false);
    ThroughWait(1.0);
    Manager().LoadScene("01.Credit", true, false);
    ThroughWait(1.0);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu", "01.Credit"}));
    // sceneNames holds the scenes left behind, not the current one, which is in NowSceneName.
    EXPECT_EQ(Manager().sceneNames(), (Lines{"01.Menu"}));
    Forget();

    Manager().LoadBeforeScene();
    EXPECT_THAT(Scenes(), IsEmpty());
    Frames(1);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu"}));
    EXPECT_EQ(Manager().NowSceneName, "01.Menu");
    // Going back takes the name off the list and does not add "01.Credit", so a second step back
    // finds nothing rather than returning there.
    EXPECT_THAT(Manager().sceneNames(), IsEmpty());
    EXPECT_THAT(log, IsEmpty());

    Manager().LoadBeforeScene();
    Frames(2);
    EXPECT_EQ(LogMatching(), (Lines{"E [TzSceneManager] LoadBeforeScene - empty beforeSceneName"}));
    EXPECT_EQ(Scenes(), (Lines{"01.Menu"}));
    EXPECT_EQ(Manager().NowSceneName, "01.Menu");
}

TEST_F(SceneFlow, GoingBackFromTheBootSceneOnlyLogs) {
    Load("00.Boot");
    Forget();
    Manager().LoadBeforeScene();
    Frames(1);
    EXPECT_EQ(LogMatching(), (Lines{"E [TzSceneManager] LoadBeforeScene - empty beforeSceneName"}));
    // A failed step back must leave the current name as it was and start no change.
    EXPECT_TRUE(Manager().NowSceneName.empty());
    EXPECT_THAT(Scenes(), IsEmpty());
}

TEST_F(SceneFlow, AChangeAskedForWhilePausedWaitsForTheGameToGoOn) {
    Load("Services");
    Forget();
    world.SetTimeScale(0);
    Manager().LoadScene("01.Menu", false, false);
    Seconds(30);
    EXPECT_THAT(Scenes(), IsEmpty());

    world.SetTimeScale(1);
    // None of the 30 paused seconds count: the full second is still to run, and the switch comes
    // in the 61st frame after resuming.
    Seconds(1.0);
    EXPECT_THAT(Scenes(), IsEmpty());
    Frames(1);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu"}));
}

TEST_F(SceneFlow, ServicesOutliveTheirScenesAndALaterCopyGivesWay) {
    Load("Services");
    Forget();
    Manager().LoadScene("01.Menu", true, true);
    // Kept to compare identity later: the instance must be this same object, not an equal one from
    // the Copies scene.
    TzSceneManager* first = TzSceneManager::Instance.Get();
    ThroughWait(2.0);
    Manager().LoadScene("Copies", false, false);
    ThroughWait(1.0);
    ASSERT_EQ(Scenes(), (Lines{"01.Menu", "Copies"}));

    EXPECT_EQ(TzSceneManager::Instance.Get(), first);
    EXPECT_FALSE(Exists("Scene Manager Copy"));
    EXPECT_FALSE(Exists("Copy Child"));
    // The history survives too, which it would not if the copy had taken over as the instance.
    EXPECT_EQ(Manager().sceneNames(), (Lines{"01.Menu"}));
    EXPECT_EQ(Manager().NowSceneName, "Copies");

    // The keeper has no copy check: coming back to its scene brings a second one.
    Manager().LoadScene("Copies", false, false);
    ThroughWait(1.0);
    EXPECT_TRUE(Exists("Fade Overlay"));
    EXPECT_TRUE(Exists("Kept Child"));
    size_t keepers = 0;
    for (const auto& o : world.objects())
        if (!o->destroyed() && o->name() == "Keeper") ++keepers;
    EXPECT_EQ(keepers, 2u);
}

TEST_F(SceneFlow, AChangeWithoutAnOverlayStillTakesPlaceAndSaysSoOnce) {
    Load("NoOverlay");
    Forget();
    Manager().LoadScene("01.Menu", true, true);
    // The waits stay at 2 s with a tip and 1 s without, though there is no overlay to show either;
    // the error is logged for the first change only.
    ThroughWait(2.0);
    Manager().LoadScene("01.Credit", true, false);
    ThroughWait(1.0);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu", "01.Credit"}));
    EXPECT_EQ(LogMatching(),
              (Lines{"E [TzSceneManager] no FadeInOut overlay: the scene changes uncovered"}));
}

}  // namespace
}  // namespace game::test
