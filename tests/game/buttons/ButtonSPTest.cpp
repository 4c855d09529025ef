#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/stage/ButtonSP.h"
#include "tests/game/buttons/ButtonsFixture.h"

namespace {

using buttonstest::ButtonsFixture;

// A skill button with a recharge of 1000 ms, pressed in a frame whose wall clock is the
// start of the recharge.
class RechargeTest : public ButtonsFixture {
protected:
    void SetUp() override {
        ButtonsFixture::SetUp();
        Load("Recharge");
        Frames(1);
    }
    void PressSkill() {
        Forget();
        Press("Special1");
    }
    bool Ready() { return Get<tv::Button>("Canvas/Special1").interactable; }
    bool OverlayShown() { return Object("Canvas/Special1/ChargeImage").activeSelf(); }
    float Fill() { return Get<tv::Image>("Canvas/Special1/ChargeImage").fillAmount; }
    game::ButtonSP& Recharge() { return Get<game::ButtonSP>("Canvas/Special1"); }
};

// The press runs the first step at once and the press frame's end runs the second, both at
// the press's wall-clock time.
TEST_F(RechargeTest, EndsInTheFirstFrameAtOrPastTheChargeTime) {
    PressSkill();
    EXPECT_FALSE(Ready());
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Fill(), 0.0f);

    FrameAfter(400);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    FrameAfter(599);
    EXPECT_FALSE(Ready());
    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(Fill(), 0.999f);

    // The step that ends it leaves the last fraction, past 1, on the hidden overlay.
    FrameAfter(2);
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FLOAT_EQ(Fill(), 1.001f);
    EXPECT_EQ(LogMatching("D >>> per: "),
              (std::vector<std::string>{"D >>> per: 0", "D >>> per: 0", "D >>> per: 0.4",
                                        "D >>> per: 0.999", "D >>> per: 1.001"}));

    FrameAfter(100);
    EXPECT_EQ(LogMatching("D >>> per: ").size(), 5u) << "the recharge went on after its end";
}

// Frames every 100 ms of wall clock; a pause is the time scale at 0 from the frame that
// begins at `from` until the one that begins at `to` (ms after the press). The fill stands
// still while paused and the recharge ends that much later.
TEST_F(RechargeTest, PausesAreLeftOutAndAddUp) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> pauses;
        int endsAt;
    };
    const std::vector<Case> cases = {
        {"no pause", {}, 1000},
        {"a 10 s pause", {{300, 10300}}, 11000},
        {"two pauses", {{200, 700}, {900, 2900}}, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressSkill();
        int endedAt = -1;
        float fillBeforePause = 0;
        for (int t = 100; t <= 20000 && endedAt < 0; t += 100) {
            bool paused = false;
            for (const auto& [from, to] : c.pauses)
                paused = paused || (t >= from && t < to);
            if (paused && world.time().timeScale() > 0) fillBeforePause = Fill();
            world.SetTimeScale(paused ? 0.0f : 1.0f);
            FrameAfter(100);
            if (paused) {
                EXPECT_EQ(Fill(), fillBeforePause) << t;
            }
            if (Ready()) endedAt = t;
        }
        EXPECT_EQ(endedAt, c.endsAt);
        world.SetTimeScale(1);
    }
}

// The recharge follows the device's clock whatever happens to it between frames: time with
// the game suspended (no frames at all) counts, and setting the clock moves the end by as much.
TEST_F(RechargeTest, FollowsTheWallClockBetweenFrames) {
    struct Case {
        const char* name;
        double jumpBeforeFourthFrame;
        int endsAtFrame;
    };
    const Case cases[] = {
        {"steady", 0, 10},
        {"suspended for 5 s", 5000, 4},
        {"clock put forward 0.5 s", 500, 5},
        {"clock put back 10 s", -10000, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressSkill();
        int endedAt = -1;
        for (int frame = 1; frame <= 200 && endedAt < 0; ++frame) {
            FrameAfter(100 + (frame == 4 ? c.jumpBeforeFourthFrame : 0));
            if (Ready()) endedAt = frame;
        }
        EXPECT_EQ(endedAt, c.endsAtFrame);
    }
}

TEST_F(RechargeTest, StartingAgainWhileRechargingStartsOver) {
    PressSkill();
    FrameAfter(600);
    Recharge().ResetTime();
    EXPECT_EQ(Fill(), 0.0f);
    FrameAfter(600);
    EXPECT_FALSE(Ready()) << "the first start must not end the second one";
    FrameAfter(400);
    EXPECT_TRUE(Ready());
    FrameAfter(100);
    EXPECT_EQ(LogMatching("D >>> per: "),
              (std::vector<std::string>{"D >>> per: 0", "D >>> per: 0", "D >>> per: 0.6",
                                        "D >>> per: 0", "D >>> per: 0.6", "D >>> per: 1"}));
}

TEST_F(RechargeTest, AChargeTimeOfZeroIsReportedAndTheButtonStaysUsable) {
    Recharge().TimeCharge = 0;
    PressSkill();
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(LogMatching("E "),
              (std::vector<std::string>{
                  "E [ButtonSP] Canvas/Special1: TimeCharge must be greater than 0, "
                  "is 0; the button recharges at once"}));
}

}  // namespace
