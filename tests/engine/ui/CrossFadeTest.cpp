/*
 * Checks the fade alpha that widgets keep apart from their colour, on real time and on game time,
 * and what activation does to it. CrossFadeAlpha takes a target, a duration in seconds and a flag
 * for real time; the tests then step frames, sixty to the second, and read crossFadeAlpha().
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

TEST(CrossFade, RunsOnRealTimeWhileTheGameIsPaused) {
    UiFixture f;
    tv::Image* cover = f.Add<tv::Image>("BGImage", {0, 0}, {1280, 720});
    cover->colour = {0, 0, 0, 0.8f};
    f.world.SetTimeScale(0);
    cover->CrossFadeAlpha(0, 1.0f, true);
    f.Frame(30);
    EXPECT_NEAR(cover->crossFadeAlpha(), 0.5f, 1e-4f);
    // The drawn alpha is the product of the two: 0.8 times 0.5 gives 0.4.
    EXPECT_NEAR(cover->effectiveColour().a, 0.4f, 1e-4f);
    f.Frame(29);
    // After 59 of the 60 frames about 0.017 is left; the last one must land on exactly 0.
    EXPECT_GT(cover->crossFadeAlpha(), 0);
    f.Frame();  // one second of real time
    EXPECT_EQ(cover->crossFadeAlpha(), 0);
    EXPECT_FALSE(cover->crossFading());
    EXPECT_EQ(cover->colour.a, 0.8f);  // the colour's own alpha is left alone
}

TEST(CrossFade, OnGameTimeItWaitsForThePauseToEnd) {
    UiFixture f;
    tv::Text* tip = f.Add<tv::Text>("Tip", {0, 0}, {100, 20});
    f.world.SetTimeScale(0);
    tip->CrossFadeAlpha(0.5f, 0.5f, false);
    f.Frame(60);
    EXPECT_EQ(tip->crossFadeAlpha(), 1);
    f.world.SetTimeScale(1);
    f.Frame(30);
    EXPECT_EQ(tip->crossFadeAlpha(), 0.5f);
}

TEST(CrossFade, ReactivatingReturnsItToOneAndInactiveWidgetsJumpToTheTarget) {
    UiFixture f;
    tv::Object& parent = f.world.CreateObject("ParentObject", &f.canvasObject.transform());
    tv::Image* cover = f.Add<tv::Image>("BGImage", {0, 0}, {1280, 720}, &parent);
    cover->CrossFadeAlpha(0, 1.0f, true);
    f.Frame(30);
    parent.SetActive(false);
    // Going inactive drops the running fade along with its value, so the 60 frames below do not
    // bring the alpha down again.
    parent.SetActive(true);
    EXPECT_EQ(cover->crossFadeAlpha(), 1);
    f.Frame(60);
    EXPECT_EQ(cover->crossFadeAlpha(), 1);

    cover->CrossFadeAlpha(0, 0, true);
    EXPECT_EQ(cover->crossFadeAlpha(), 0);
    parent.SetActive(false);
    // The duration of one second is passed over while the widget is inactive; no frame runs before
    // the check.
    cover->CrossFadeAlpha(0.25f, 1.0f, true);
    EXPECT_EQ(cover->crossFadeAlpha(), 0.25f);
}

}  // namespace
}  // namespace uitest
