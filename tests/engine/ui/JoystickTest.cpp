/*
 * Drives a virtual joystick with numbered pointers and checks its axes, its knob and the values
 * that reach the game's input. A push is the thumb's offset from the centre divided by the radius
 * and held to length 1, and one frame carries it from pointer to input axis. The later tests cover
 * the keyboard, several fingers at once and a stick switched off while held.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/ui/Panel.h"
#include "engine/ui/VirtualJoystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A stick centred at (200, 200) with a radius of 100, and a button far to the right.
struct StickFixture : UiFixture {
    tv::VirtualJoystick* stick = nullptr;
    tv::Widget* knob = nullptr;
    StickFixture() {
        tv::Image* area = Add<tv::Image>("Joystick", {100, 100}, {200, 200});
        stick = area->gameObject().AddComponent<tv::VirtualJoystick>();
        knob = Add<tv::Image>("Knob", {0, 0}, {40, 40}, &area->gameObject());
        // Anchored and pivoted at the centre, the knob has anchoredPosition (0, 0) at rest, and
        // its position equals the push in pixels.
        knob->anchorMin = knob->anchorMax = knob->pivot = {0.5f, 0.5f};
        // The knob lies over the centre, where the tests press, and must not be hit in place of
        // the stick.
        knob->raycastTarget = false;
        stick->knob = knob;
        AddButton("Sword", {1000, 100}, {150, 150});
    }
};

void ExpectNear(tv::Vec2 got, tv::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
}

struct PushCase {
    // Where the finger goes, in canvas coordinates.
    tv::Vec2 thumb;
    tv::Vec2 axes;
};

class StickPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(StickPush, AxesAreTheOffsetOverTheRadiusWithinTheUnitCircle) {
    StickFixture f;
    f.Down(3, {200, 200});
    f.Move(3, GetParam().thumb);
    f.Frame();
    // A thumb at (260, 280) is (60, 80) from the centre: axes (0.6, 0.8), knob at (60, 80).
    ExpectNear(f.stick->Axes(), GetParam().axes);
    ExpectNear(f.knob->anchoredPosition, GetParam().axes * 100.0f);
}

// The last case is (-300, -300) from the centre; scaled to length 1, each axis is -0.7071. Both
// axes shrink together, so the direction is kept.
INSTANTIATE_TEST_SUITE_P(Cases, StickPush,
                         ::testing::Values(PushCase{{200, 200}, {0, 0}},
                                           PushCase{{250, 200}, {0.5f, 0}},
                                           PushCase{{200, 120}, {0, -0.8f}},
                                           PushCase{{260, 280}, {0.6f, 0.8f}},
                                           // Dragged far outside: held to the rim.
                                           PushCase{{500, 200}, {1, 0}},
                                           PushCase{{-100, -100}, {-0.70710678f, -0.70710678f}}));

TEST(Joystick, FeedsInputInTheFrameOfThePushAndSpringsBackOnRelease) {
    StickFixture f;
    f.Down(0, {200, 200});
    f.Move(0, {300, 200});
    // A single frame must be enough for the press and the move to show in the input.
    f.Frame();
    EXPECT_TRUE(f.stick->held());
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 1);
    EXPECT_EQ(f.input.GetAxis("Vertical"), 0);
    f.Move(0, {200, 150});
    f.Frame();
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), -0.5f);
    f.Up(0, {200, 150});
    f.Frame();
    ExpectNear(f.stick->Axes(), {0, 0});
    ExpectNear(f.knob->anchoredPosition, {0, 0});
    EXPECT_EQ(f.input.GetAxis("Vertical"), 0);
}

TEST(Joystick, KeyboardWinsOverASmallerPush) {
    StickFixture f;
    f.Down(0, {200, 200});
    f.Move(0, {170, 240});  // (-0.3, 0.4)
    // The larger amount wins on each axis by itself: the key's 1 beats -0.3 across, while no key
    // is down for the vertical, which keeps the stick's 0.4.
    f.input.QueueKeyDown(tv::Key::D);
    f.Frame();
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0.4f);
}

TEST(Joystick, ThumbHoldsTheStickWhileAnotherFingerTapsAButton) {
    StickFixture f;
    f.Down(10, {200, 200});
    f.Move(10, {200, 250});
    f.Frame();
    // A second finger: down on the button, a third tries to take the stick.
    f.Down(11, {1050, 150});
    f.Down(12, {220, 220});
    f.Frame();
    // The third finger lands on a stick that is already held, so it is not counted and its move
    // below changes nothing.
    EXPECT_EQ(f.ui.heldPointerCount(), 2u);
    f.Move(12, {300, 300});
    f.Up(12, {300, 300});
    f.Up(11, {1050, 150});
    f.Frame();
    EXPECT_EQ(f.clicks->log, (std::vector<std::string>{"Sword"}));
    ExpectNear(f.stick->Axes(), {0, 0.5f});
    EXPECT_TRUE(f.stick->held());
    f.Up(10, {200, 250});
    f.Frame();
    EXPECT_FALSE(f.stick->held());
    EXPECT_EQ(f.ui.heldPointerCount(), 0u);
}

TEST(Joystick, LetsGoWhenDisabledAndLeavesTheAxes) {
    StickFixture f;
    f.Down(0, {200, 200});
    f.Move(0, {100, 200});
    f.Frame(2);
    EXPECT_EQ(f.input.GetAxis("Horizontal"), -1);
    // The finger stays down while the stick is switched off, and the axis must still return to 0.
    f.stick->gameObject().SetActive(false);
    f.Move(0, {300, 200});
    f.Frame();
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
    f.stick->gameObject().SetActive(true);
    // The same finger moves on over the stick, but without a new press it does not take hold
    // again.
    f.Move(0, {300, 200});
    f.Frame(2);
    ExpectNear(f.stick->Axes(), {0, 0});
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace uitest
