/*
 * Runs the ad banner facade inside a simulated world and judges it by the trace, the log and the
 * strip's rectangle on screen. A test adds a facade or loads a scene that has one, runs frames so
 * the request takes effect, then looks the strip up by name. Settings on the facade have to be
 * changed before the first frames, since the banner is built from them there.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/BannerView.h"
#include "game/platform/GoogleAdMobManager.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

using game::AdPosition;
using game::GoogleAdMobManager;
using platformtest::PlatformWorld;

// Expected with and without an identifier, so these lines prove that a banner was asked for, not
// that one is shown.
const std::vector<std::string> kFacadeLines = {"[GoogleAdMobManager] Initialize",
                                               "[GoogleAdMobManager] RequestBanner"};

// owner belongs to the world; after DestroyNow it dangles until the next AddFacade replaces it.
struct BannerTest : ::testing::Test {
    PlatformWorld w;
    tv::Object* owner = nullptr;

    GoogleAdMobManager& AddFacade(AdPosition position) {
        owner = &w.world.CreateObject("Ads");
        auto* facade = owner->AddComponent<GoogleAdMobManager>();
        facade->GetAdPosition = position;
        return *facade;
    }
    // Null stands for both a missing object and one without an image, so tests can use it to check
    // that the banner is gone.
    tv::Image* Strip() const {
        tv::Object* o = w.world.Find("BannerStrip");
        return o ? o->GetComponent<tv::Image>() : nullptr;
    }
};

TEST_F(BannerTest, ShowsAFullWidthStripAtTheChosenEdge) {
    struct Case {
        AdPosition position;
        const char* trace;
        float centreY;  // of the strip, as a share of the screen's height
    };
    // Heights count from the bottom of the screen. If the strip took a tenth of the height, h
    // would be 0.1 and the centres 0.05 at the bottom and 0.95 at the top.
    const float h = game::BannerView::kHeight / tv::UiSystem::kDefaultHeight;
    const Case cases[] = {
        {AdPosition::Bottom, "banner Bottom", h / 2},
        {AdPosition::BottomRight, "banner BottomRight", h / 2},
        {AdPosition::Top, "banner Top", 1 - h / 2},
        {AdPosition::TopLeft, "banner TopLeft", 1 - h / 2},
        {AdPosition::Center, "banner Center", 0.5f},
    };
    for (const Case& c : cases) {
        // One world serves all cases, so lines left from the previous position would break the
        // exact comparisons below.
        w.log.clear();
        w.trace.clear();
        AddFacade(c.position);
        w.Frames();
        EXPECT_EQ(w.TraceMatching("banner "), std::vector<std::string>{c.trace});
        EXPECT_EQ(w.Messages(tv::LogLevel::Info), kFacadeLines);
        ASSERT_NE(Strip(), nullptr) << c.trace;
        const tv::Rect r = Strip()->screenRect();
        EXPECT_FLOAT_EQ(r.min.x, 0);
        EXPECT_FLOAT_EQ(r.max.x, tv::UiSystem::kDefaultWidth);
        EXPECT_NEAR(r.centre().y / tv::UiSystem::kDefaultHeight, c.centreY, 1e-4) << c.trace;
        w.world.DestroyNow(owner);
        EXPECT_EQ(Strip(), nullptr) << "the banner ends with its facade";
    }
}

TEST_F(BannerTest, SceneChoosesThePosition) {
    w.Load("Stage");
    w.Frames();
    EXPECT_EQ(w.TraceMatching("banner "), std::vector<std::string>{"banner Top"});
}

TEST_F(BannerTest, WithoutAnIdentifierNothingIsShown) {
    // Cleared between adding the facade and its first frame, which is still early enough to stop
    // the banner.
    AddFacade(AdPosition::Bottom).AndroidID.clear();
    w.Frames();
    EXPECT_EQ(w.Messages(tv::LogLevel::Info), kFacadeLines);
    EXPECT_TRUE(w.TraceMatching("banner ").empty());
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(BannerTest, DestroyAndANewRequestLeaveAtMostOneBanner) {
    GoogleAdMobManager& facade = AddFacade(AdPosition::Bottom);
    w.Frames();
    facade.RequestBanner();
    w.Frames();
    std::vector<game::BannerView*> banners;
    // The search starts at the facade's object, so it would also find a first banner left behind
    // by the second request.
    owner->GetComponentsInChildren(banners);
    EXPECT_EQ(banners.size(), 1u);
    facade.Destroy();
    w.Frames();
    EXPECT_EQ(Strip(), nullptr);
    // The facade has to let go of its reference too, not just remove the strip from the screen.
    EXPECT_FALSE(facade.bannerView);
}

TEST_F(BannerTest, PressOpensTheMakersPage) {
    AddFacade(AdPosition::Bottom);
    w.Frames();
    ASSERT_NE(Strip(), nullptr);
    Strip()->GetComponent<tv::Button>()->Press();
    EXPECT_EQ(w.TraceMatching("url "),
              std::vector<std::string>{"url https://store.example.com/developers/torvane-games"});
}

}  // namespace
