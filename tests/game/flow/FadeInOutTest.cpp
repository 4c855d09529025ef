/*
 * Checks the fade overlay frame by frame: covering, uncovering, the tip that comes with the cover,
 * and a whole scene change beneath it. Covering raises the colour's alpha on game time, while
 * uncovering lowers the cross-fade alpha on real time, so the tests read the two apart as well as
 * their product through Shown. Overlay loads the Services content and forgets what loading logged,
 * then the tests count frames exactly, because the fades are expected to end on a particular
 * frame.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/TipMessage.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::test {
namespace {

using ::testing::AnyOfArray;
using ::testing::FloatEq;
using ::testing::Gt;
using ::testing::IsEmpty;
using ::testing::Lt;

using Lines = std::vector<std::string>;

// What the player sees of a widget: its colour's alpha times its cross-fade alpha.
float Shown(const tv::Widget& w) {
    return w.effectiveColour().a;
}

class Overlay : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Load("Services");
        Forget();
    }
};

TEST_F(Overlay, FadeInWithoutATipCoversOnGameTimeAndKeepsTheTextsHidden) {
    Fade().FadeIn(1.0f, false);
    EXPECT_EQ(LogMatching(), (Lines{"W >>> FadeIn"}));
    // A cross-fade alpha of zero hides the texts whatever their colour does, which is how a cover
    // without a tip keeps them out of sight.
    EXPECT_EQ(Tip().crossFadeAlpha(), 0.0f);
    EXPECT_EQ(Title().crossFadeAlpha(), 0.0f);

    // After 59 of 60 frames the alpha is near 59/60, about 0.98; the sixtieth frame must land on
    // exactly 1, with red, green and blue untouched.
    Frames(kFramesPerSecond - 1);
    EXPECT_THAT(Cover().colour.a, Lt(1.0f));
    EXPECT_THAT(Cover().colour.a, Gt(0.9f));
    Frames(1);
    EXPECT_EQ(Cover().colour, (tv::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(Shown(Cover()), 1.0f);
    EXPECT_EQ(Shown(Tip()), 0.0f);
    EXPECT_EQ(Shown(Title()), 0.0f);
    EXPECT_THAT(Tip().text, IsEmpty());
}

TEST_F(Overlay, FadeInWithATipShowsOneOfTheTipsFadingInWithTheCover) {
    Fade().FadeIn(1.0f, true);
    EXPECT_THAT(Tip().text, AnyOfArray(TipMessage::Tips.begin(), TipMessage::Tips.end()));
    // Thirty of the sixty frames put both alphas near 0.5; comparing tip with cover shows that
    // they rise in step.
    Frames(kFramesPerSecond / 2);
    EXPECT_THAT(Shown(Tip()), FloatEq(Shown(Cover())));
    EXPECT_THAT(Shown(Tip()), Gt(0.4f));
    EXPECT_THAT(Shown(Tip()), Lt(0.6f));
    Frames(kFramesPerSecond / 2);
    EXPECT_EQ(Shown(Tip()), 1.0f);
    EXPECT_EQ(Shown(Title()), 1.0f);
}

TEST_F(Overlay, AFadeOfNoTimeOnlyReplacesTheTip) {
    const tv::Color before = Cover().colour;
    Fade().FadeIn(0.0f, true);
    Frames(2);
    EXPECT_THAT(Tip().text, AnyOfArray(TipMessage::Tips.begin(), TipMessage::Tips.end()));
    // With a duration of zero the text changes but no alpha moves, so the new tip stays invisible.
    EXPECT_EQ(Cover().colour, before);
    EXPECT_EQ(Tip().colour.a, 0.0f);
    EXPECT_EQ(LogMatching(), (Lines{"W >>> FadeIn"}));
}

TEST_F(Overlay, FadeInStandsStillWhilePaused) {
    world.SetTimeScale(0);
    Fade().FadeIn(1.0f, false);
    Seconds(5);
    EXPECT_EQ(Cover().colour.a, 0.0f);
    world.SetTimeScale(1);
    Seconds(1.0);
    EXPECT_EQ(Cover().colour.a, 1.0f);
}

struct FadeOutCase {
    const char* name;
    float timeScale;
};

class OverlayFadeOut : public Overlay, public ::testing::WithParamInterface<FadeOutCase> {};

// The uncovering runs on real time, paused or not; the clean-up after it waits on game time.
TEST_P(OverlayFadeOut, UncoversInRealTimeThenMovesTheInvisibilityIntoTheColours) {
    // The cover has to be fully up first, so that the fade-out starts from a shown alpha of 1.
    Fade().FadeIn(1.0f, true);
    Seconds(1.0);
    Forget();
    world.SetTimeScale(GetParam().timeScale);
    Fade().FadeOut(1.0f);
    EXPECT_EQ(LogMatching(), (Lines{"W >>> FadeOut"}));

    Frames(kFramesPerSecond / 2);
    EXPECT_THAT(Shown(Cover()), FloatEq(0.5f));
    EXPECT_THAT(Shown(Tip()), FloatEq(0.5f));
    Frames(kFramesPerSecond / 2);
    EXPECT_EQ(Shown(Cover()), 0.0f);
    EXPECT_EQ(Shown(Tip()), 0.0f);
    // The cover is invisible through its cross-fade alone; its colour keeps alpha 1 until the
    // clean-up.
    EXPECT_EQ(Cover().colour.a, 1.0f);
    EXPECT_EQ(Probe().disables, 0);

    if (GetParam().timeScale == 0) {
        Seconds(10);
        EXPECT_EQ(Cover().colour.a, 1.0f);
        EXPECT_EQ(Probe().disables, 0);
        world.SetTimeScale(1);
    }
    // The clean-up comes in the frame that begins 1.1 s of game time after the call (made
    // between frames, at the start of the next one); 1.0 s of it has run when not paused.
    const int cleanUp = GetParam().timeScale == 0 ? 67 : 7;
    // The 1.1 s are 66 frames, so the frame beginning then is the 67th; unpaused, 60 have run and
    // 7 remain. Stopping one short proves that the clean-up is not early.
    Frames(cleanUp - 1);
    EXPECT_EQ(Probe().disables, 0);
    Frames(1);
    EXPECT_EQ(Probe().disables, 1);
    // One enable comes from loading, the other from the clean-up switching the parent object off
    // and on again.
    EXPECT_EQ(Probe().enables, 2);
    for (const tv::Widget* w :
         {static_cast<tv::Widget*>(&Cover()), static_cast<tv::Widget*>(&Tip()),
          static_cast<tv::Widget*>(&Title())}) {
        // The product stays zero, but the zero now sits in the colour and the cross-fade is back
        // at 1. Otherwise the next fade-in would raise the colour and still show nothing.
        EXPECT_EQ(w->colour.a, 0.0f);
        EXPECT_EQ(w->crossFadeAlpha(), 1.0f);
        EXPECT_TRUE(w->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(Cover().colour, (tv::Color{0.2f, 0.4f, 0.6f, 0.0f}));

    // Ready for the next change: a fade-in shows again.
    Fade().FadeIn(1.0f, false);
    Seconds(1.0);
    EXPECT_EQ(Shown(Cover()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Timescales, OverlayFadeOut,
                         ::testing::Values(FadeOutCase{"Playing", 1}, FadeOutCase{"Paused", 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Overlay, AChangeWithATipCoversHoldsSwitchesAndUncovers) {
    Manager().LoadScene("01.Menu", true, true);
    Seconds(1.0);
    EXPECT_EQ(Shown(Cover()), 1.0f);
    EXPECT_EQ(Shown(Tip()), 1.0f);
    // Asked for before the first frame, the switch comes in the frame that begins at 2.0.
    Seconds(1.0);
    EXPECT_THAT(Scenes(), IsEmpty());
    Frames(1);
    EXPECT_EQ(Scenes(), (Lines{"01.Menu"}));
    EXPECT_EQ(Shown(Cover()), 1.0f);
    // FadeOut is called inside the switching frame, so its last step comes 60 frames later, 59
    // here and one below. Six more make 66, the 1.1 s after which the clean-up is due.
    Seconds(1.0 - kFrame);
    EXPECT_THAT(Shown(Cover()), Gt(0.0f));
    Frames(1);
    EXPECT_EQ(Shown(Cover()), 0.0f);
    Seconds(0.1);
    EXPECT_EQ(Cover().colour.a, 0.0f);
    EXPECT_EQ(Cover().crossFadeAlpha(), 1.0f);
    EXPECT_EQ(Probe().disables, 1);
}

TEST_F(Overlay, TipsFollowTheSeededRandomAndAllSixComeUp) {
    world.random().Seed(77);
    // A twin generator with the same seed predicts every tip, which holds only while RandomTip
    // makes exactly one draw from the world's random per call.
    tv::Random same(77);
    std::set<std::string> seen;
    bool repeated = false;
    std::string previous;
    TipMessage& tips = *Fade().GetTipMessage;
    for (int i = 0; i < 200; ++i) {
        tips.RandomTip();
        EXPECT_EQ(Tip().text, TipMessage::Tips.at(static_cast<size_t>(same.Range(0, 6))));
        repeated = repeated || Tip().text == previous;
        previous = Tip().text;
        seen.insert(previous);
    }
    EXPECT_EQ(seen.size(), TipMessage::Tips.size());
    EXPECT_TRUE(repeated);
}

TEST_F(FlowFixture, AnOverlayWithoutItsReferencesReportsEachOnceAndDoesNothing) {
    Load("BareOverlay");
    Forget();
    // The second round repeats the ">>>" lines but not the errors, so each missing reference is
    // reported once, however often it is needed.
    for (int i = 0; i < 2; ++i) {
        FadeInOut::Instance->FadeIn(1.0f, true);
        FadeInOut::Instance->FadeOut(1.0f);
        FadeInOut::Instance->GetComponent<TipMessage>()->RandomTip();
    }
    Seconds(2.0);
    EXPECT_EQ(
        LogMatching(),
        (Lines{"W >>> FadeIn", "E [FadeInOut] Bare Overlay: BGImage is not set", "W >>> FadeOut",
               "E [TipMessage] Bare Overlay: GetText is not set; no tip is shown", "W >>> FadeIn",
               "W >>> FadeOut"}));
}

}  // namespace
}  // namespace game::test
