/*
 * Sends taps, drags and direct calls to buttons and reads the outcome from the fixture's click
 * log, where each press leaves its name in order. The tests settle which of several overlapping
 * widgets gets a press, when a release counts as a click, how the tint follows the state and when
 * Press refuses. Pointer events take effect when a frame runs, so state is checked after Frame or
 * Tap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ComponentType.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {

// Bindings refer to their target method by text, so these names must match the strings given to
// Bind, such as "Clicked" below and "Value" in the slider tests.
TV_COMPONENT(Clicks) {
    t.Method("Clicked", &Clicks::Clicked);
    t.Method("Value", &Clicks::Value);
}

namespace {

using Log = std::vector<std::string>;

TEST(Button, LaterSiblingAndDeeperChildTakeThePress) {
    UiFixture f;
    f.AddButton("Under", {100, 100}, {200, 100});
    // Under covers x from 100 to 300 and Over from 200 to 400, so they share 200 to 300. The first
    // tap at 250 lies in both, the second at 150 only in Under.
    tv::Button* over = f.AddButton("Over", {200, 100}, {200, 100});
    // Placed inside its parent, at (350, 150) on the canvas.
    f.AddButton("Inner", {150, 50}, {40, 40}, &over->gameObject());

    f.Tap({250, 150});  // both siblings: the later one is on top
    f.Tap({150, 150});  // only the first
    f.Tap({360, 160});  // the child over its parent
    EXPECT_EQ(f.clicks->log, (Log{"Over", "Under", "Inner"}));
}

TEST(Button, LabelOnTheButtonPassesThePressToIt) {
    UiFixture f;
    tv::Button* b = f.AddButton("Sword", {100, 100}, {100, 100});
    tv::Text* label = f.Add<tv::Text>("Label", {100, 100}, {100, 100}, &b->gameObject());
    label->raycastTarget = true;
    f.Tap({150, 150});
    EXPECT_EQ(f.clicks->log, (Log{"Sword"}));
}

// What sits over a button, and whether the press still reaches the button under it.
struct CoverCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Runs once both buttons exist and before the tap.
    std::function<void(UiFixture&, tv::Button& top)> setup;
    Log expected;
};

class ButtonCover : public ::testing::TestWithParam<CoverCase> {};

// Both buttons fill the same rectangle and Top is added later, so Top wins unless the setup
// changes something.
TEST_P(ButtonCover, DecidesWhoGetsThePress) {
    UiFixture f;
    f.AddButton("Bottom", {100, 100}, {100, 100});
    tv::Button* top = f.AddButton("Top", {100, 100}, {100, 100});
    GetParam().setup(f, *top);
    f.Tap({150, 150});
    EXPECT_EQ(f.clicks->log, GetParam().expected);
}

// A button that cannot be pressed lets the press through to Bottom instead of swallowing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonCover,
    ::testing::Values(
        CoverCase{"TopInteractable", [](UiFixture&, tv::Button&) {}, {"Top"}},
        CoverCase{"TopNotInteractable",
                  [](UiFixture&, tv::Button& b) { b.SetInteractable(false); },
                  {"Bottom"}},
        CoverCase{"TopInactive",
                  [](UiFixture&, tv::Button& b) { b.gameObject().SetActive(false); },
                  {"Bottom"}},
        CoverCase{
            "TopNoRaycastTarget",
            [](UiFixture&, tv::Button& b) { b.GetComponent<tv::Image>()->raycastTarget = false; },
            {"Bottom"}},
        CoverCase{"PlainImageOverBoth",
                  [](UiFixture& f, tv::Button&) {
                      // An image with no button of its own still stops the press, so nothing is
                      // logged.
                      f.Add<tv::Image>("Cover", {0, 0}, {400, 400});
                  },
                  {}},
        CoverCase{"TransparentImageOverBoth",
                  [](UiFixture& f, tv::Button&) {
                      // A fade of zero length makes the image transparent at once, and a
                      // transparent image no longer blocks.
                      f.Add<tv::Image>("Cover", {0, 0}, {400, 400})->CrossFadeAlpha(0, 0, true);
                  },
                  {"Top"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Button, ReleaseAwayFromTheButtonDoesNotPress) {
    UiFixture f;
    tv::Button* b = f.AddButton("Kick", {100, 100}, {100, 100});
    f.Down(0, {150, 150});
    f.Frame();
    // The pressed state follows the pointer: it drops when the finger slides off, though the
    // finger is still down.
    EXPECT_TRUE(b->pressed());
    f.Move(0, {500, 500});
    f.Frame();
    EXPECT_FALSE(b->pressed());
    f.Up(0, {500, 500});
    f.Frame();
    // Sliding back on before letting go still counts.
    f.Down(0, {150, 150});
    f.Move(0, {500, 500});
    // (120, 120) is inside the button again, which spans 100 to 200 both ways. Only where the
    // finger is let go decides the click.
    f.Move(0, {120, 120});
    f.Up(0, {120, 120});
    f.Frame();
    // One entry: the first gesture ended outside and logged nothing.
    EXPECT_EQ(f.clicks->log, (Log{"Kick"}));
    EXPECT_EQ(f.ui.heldPointerCount(), 0u);
}

TEST(Button, TintsItsGraphicForPressedAndDisabled) {
    UiFixture f;
    tv::Button* b = f.AddButton("Dash", {100, 100}, {100, 100});
    b->pressedColour = {0.5f, 0.5f, 0.5f, 1};
    b->disabledColour = {1, 1, 1, 0.25f};
    tv::Image* g = b->GetComponent<tv::Image>();
    g->colour = {1, 0, 0, 1};

    f.Down(0, {150, 150});
    f.Frame();
    // The tint multiplies the graphic's own colour channel by channel: red 1 * 0.5 gives 0.5,
    // while green and blue stay 0.
    EXPECT_EQ(g->effectiveColour(), (tv::Color{0.5f, 0, 0, 1}));
    f.Up(0, {150, 150});
    f.Frame();
    EXPECT_EQ(g->effectiveColour(), (tv::Color{1, 0, 0, 1}));
    // The game flips the field itself; the look follows by the next draw.
    b->interactable = false;
    f.Frame();
    EXPECT_EQ(g->effectiveColour(), (tv::Color{1, 0, 0, 0.25f}));
}

TEST(Button, PressRunsEveryBindingInOrderOnlyWhenPressable) {
    UiFixture f;
    tv::Button* b = f.AddButton("Special1", {100, 100}, {100, 100});
    // Added behind the binding that AddButton made, which is why the button's own name is logged
    // first.
    b->onClick.push_back(f.Bind("Clicked", "ResetTime"));
    b->onClick.push_back(tv::MethodBinding{});  // an empty binding is skipped
    ASSERT_TRUE(b->CanPress());
    b->Press();
    EXPECT_EQ(f.clicks->log, (Log{"Special1", "ResetTime"}));

    b->interactable = false;
    EXPECT_FALSE(b->CanPress());
    // Press makes the check itself, so a caller that skips CanPress still runs no binding.
    b->Press();
    // Made interactable again, so that being disabled is the only thing left to refuse the press.
    b->interactable = true;
    b->SetEnabled(false);
    EXPECT_FALSE(b->CanPress());
    b->Press();
    EXPECT_EQ(f.clicks->log.size(), 2u);
}

TEST(Button, ButtonsOnAHigherCanvasAreHitFirst) {
    UiFixture f;
    tv::Object& popupCanvas = f.world.CreateObject("Popup");
    popupCanvas.AddComponent<tv::Canvas>()->sortOrder = 1;
    f.AddButton("Popup", {100, 100}, {100, 100}, &popupCanvas);
    f.AddButton("Game", {100, 100}, {100, 100});
    f.Tap({150, 150});
    // With its canvas inactive the popup's button is out of the way, and the same tap reaches the
    // one below.
    popupCanvas.SetActive(false);
    f.Tap({150, 150});
    EXPECT_EQ(f.clicks->log, (Log{"Popup", "Game"}));
}

}  // namespace
}  // namespace uitest
