/*
 * Checks how a rewarded video ends, whether finished, skipped or refused, and how often the paced
 * check starts one. Each test asks the ad manager for a video, steps the platform world and reads
 * the outcome from the trace, the stored count, the log messages of one level or the number of
 * successes. Time moves only with those steps, so the frame counts fix exactly when a result is
 * due.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Button.h"
#include "game/platform/RewardedVideoService.h"
#include "game/platform/TzAdManager.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

using game::RewardedVideoService;
using game::TzAdManager;
using platformtest::PlatformWorld;

// Each outcome has its message at its own level: finished as info, skipped as a warning, failed as
// an error.
const std::string kFinished = "Video completed - Offer a reward to the player";
const std::string kSkipped = "Video was skipped - Do NOT reward the player";
const std::string kFailed = "Video failed to show";

// The fixture's settings make a video 3 seconds long.
constexpr double kVideoSeconds = 3;

struct AdFlowTest : ::testing::Test {
    PlatformWorld w;
    int successes = 0;

    void SetUp() override {
        TzAdManager::OnAdsSuccess = [this] { ++successes; };
        w.Load("Stage");
        w.Frames();
        // Messages from loading the stage would otherwise be compared with those of the video.
        w.log.clear();
    }
    // The callback is static and holds this test, so it must not outlive it.
    void TearDown() override { TzAdManager::OnAdsSuccess = nullptr; }

    // The search takes in inactive objects, since the button exists but stays hidden for the first
    // two seconds.
    tv::Object* SkipButton() const {
        return w.world.Find(RewardedVideoService::kSkipButtonName, true);
    }
    bool CardShown() const { return w.world.Find("RewardedVideoCard") != nullptr; }
};

// A video runs on real time: a paused game and a change of scene under it do not hold it.
// Asked for between frames, it ends in the frame that begins its length later.
TEST_F(AdFlowTest, FinishedVideoRewardsAfterItsTime) {
    TzAdManager::Instance->ShowVideoAd();
    EXPECT_EQ(w.TraceMatching("ad-video "), std::vector<std::string>{"ad-video rewardedVideo"});
    EXPECT_TRUE(CardShown());
    w.world.SetTimeScale(0);
    w.Frames(60);
    w.Load("Menu");
    // 60 frames before the change of scene and 120 after it make 180. The next one, the 181st,
    // begins at 3 s and brings the result.
    w.Frames(static_cast<int>(kVideoSeconds * 60) - 60);
    EXPECT_TRUE(w.TraceMatching("ad-result ").empty());
    w.Frames();
    EXPECT_EQ(w.TraceMatching("ad-result "), std::vector<std::string>{"ad-result finished"});
    EXPECT_EQ(w.Messages(tv::LogLevel::Info), std::vector<std::string>{kFinished});
    EXPECT_EQ(successes, 1);
    w.Frames();
    EXPECT_FALSE(CardShown());
}

TEST_F(AdFlowTest, SkipAppearsAfterTwoSecondsAndGrantsNothing) {
    TzAdManager::Instance->ShowVideoAd();
    w.Frames(120);
    ASSERT_NE(SkipButton(), nullptr);
    EXPECT_FALSE(SkipButton()->activeSelf());
    // Called directly, past the hidden button: a skip that comes too early must leave no result.
    RewardedVideoService::Instance->ClickSkip();
    EXPECT_TRUE(w.TraceMatching("ad-result ").empty());
    w.Frames();
    ASSERT_TRUE(SkipButton()->activeSelf());
    SkipButton()->GetComponent<tv::Button>()->Press();
    EXPECT_EQ(w.TraceMatching("ad-result "), std::vector<std::string>{"ad-result skipped"});
    EXPECT_EQ(w.Messages(tv::LogLevel::Warning), std::vector<std::string>{kSkipped});
    EXPECT_TRUE(w.Messages(tv::LogLevel::Info).empty());
    EXPECT_EQ(successes, 0);
    // Runs past the time the video would have ended by itself, to show that a skipped one does not
    // finish as well.
    w.Seconds(kVideoSeconds);
    EXPECT_EQ(w.TraceMatching("ad-result ").size(), 1u);
}

// A refused video is reported in the next frame, never before ShowVideoAd returns.
TEST_F(AdFlowTest, VideoFailsWhenOneIsOnScreenOrTheServiceWasNeverStarted) {
    TzAdManager::Instance->ShowVideoAd();
    TzAdManager::Instance->ShowVideoAd();
    EXPECT_TRUE(w.TraceMatching("ad-result ").empty());
    w.Frames();
    EXPECT_EQ(w.TraceMatching("ad-result "), std::vector<std::string>{"ad-result failed"});
    EXPECT_EQ(w.Messages(tv::LogLevel::Error), std::vector<std::string>{kFailed});
    // Only the second request was refused; the first video plays on to its own end.
    w.Seconds(kVideoSeconds);
    EXPECT_EQ(w.TraceMatching("ad-result ").back(), "ad-result finished");

    RewardedVideoService::Instance->Initialize("");
    TzAdManager::Instance->ShowVideoAd();
    w.Frames();
    EXPECT_EQ(w.TraceMatching("ad-result ").back(), "ad-result failed");
    EXPECT_FALSE(CardShown());
    // The one success is the first video's; neither refusal adds to it.
    EXPECT_EQ(successes, 1);
}

TEST_F(AdFlowTest, PacingShowsEveryFifthVideo) {
    struct Case {
        std::optional<int> stored;
        int calls;
        int videos;
        int storedAfter;
    };
    // Without a stored count the first check only stores 0 and the next four bring it to 4, so the
    // sixth shows a video and starts again from 0; the eleventh shows the second. A count of 4 or
    // more shows one at once, and -3 goes to 1 just as 0 would.
    const Case cases[] = {
        {std::nullopt, 5, 0, 4},
        {std::nullopt, 6, 1, 0},
        {std::nullopt, 11, 2, 0},
        {3, 1, 0, 4},
        {4, 1, 1, 0},
        {7, 1, 1, 0},
        {-3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // The count left by the case before would shift this one, and an empty case needs the key
        // to be missing.
        w.Store().DeleteKey("AutoAd");
        if (c.stored) w.Store().SetInt("AutoAd", *c.stored);
        w.trace.clear();
        for (int i = 0; i < c.calls; ++i) {
            TzAdManager::Instance->CheckAds();
            // Each video runs out before the next check.
            if (RewardedVideoService::Instance->showing()) w.Seconds(kVideoSeconds + 0.1);
        }
        EXPECT_EQ(w.TraceMatching("ad-video ").size(), static_cast<size_t>(c.videos))
            << c.stored.value_or(-100) << " x" << c.calls;
        // No case expects -100, so a key that was never written shows up as a mismatch.
        EXPECT_EQ(w.Store().GetInt("AutoAd", -100), c.storedAfter)
            << c.stored.value_or(-100) << " x" << c.calls;
    }
}

}  // namespace
