/*
 * Loads a whole scene from the test fixtures and checks its buttons and stick on several screen
 * sizes, with layout and bindings taken from the scene. SceneFixture sets the screen size, loads
 * the scene and offers lookups; the tests confirm loaded first, then queue input and call
 * world.Step to have it handled. Button results are read from the log of the Clicks component on
 * the GameUI object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// The buttons of tests/fixtures/ui/scenes/Buttons.json on a screen of the given size.
struct SceneFixture {
    // Declared before world so that it outlives it, since world is given a pointer to it as its
    // scene source.
    tv::ContentLibrary content{TORVANE_FIXTURES_DIR "/ui"};
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();

    explicit SceneFixture(tv::Vec2 screen) {
        ui.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        world.SetSceneSource(&content);
        std::string error;
        loaded = world.LoadSceneNow("Buttons", &error);
        // A constructor cannot use ASSERT, so a failure is only recorded here and the tests check
        // loaded before they look anything up.
        EXPECT_TRUE(loaded) << error;
    }
    bool loaded = false;

    tv::Button* button(const char* name) const {
        // The result is null both when the canvas has no such object and when the object has no
        // Button.
        tv::Object* o = world.Find(std::string("Canvas/") + name);
        return o ? o->GetComponent<tv::Button>() : nullptr;
    }
    const std::vector<std::string>& log() const {
        // Needs a loaded scene that has GameUI with its Clicks component.
        return world.Find("GameUI")->GetComponent<Clicks>()->log;
    }
    void Tap(tv::Vec2 p) {
        // Pointer events count y from the top of the screen, while p, like screenRect(), counts
        // from the bottom: 120 on a screen 720 high is queued as 600.
        const float y = ui.screenSize().y - p.y;
        input.QueuePointer({0, tv::PointerEvent::Phase::Down, {p.x, y}});
        input.QueuePointer({0, tv::PointerEvent::Phase::Up, {p.x, y}});
        world.Step(kDt);
    }
};

// Where the bottom-right sword button lands on screens the layout was not made for: the
// canvas keeps 720 reference pixels of height and the corner keeps its margin.
struct ScreenCase {
    const char* name;
    tv::Vec2 screen;
    // At the reference size the sword is 160 square with margins of 40. WidePhone scales by 1080 /
    // 720 = 1.5, to 240 and 60, so the right edge is at 2340 - 60 = 2280 and the left one at 2040.
    tv::Rect sword;
};

class SceneButtons : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SceneButtons, KeepTheirCornerAndCallTheirBindings) {
    const ScreenCase& c = GetParam();
    SceneFixture f(c.screen);
    ASSERT_TRUE(f.loaded);
    tv::Button* sword = f.button("Sword");
    ASSERT_NE(sword, nullptr);
    const tv::Rect r = sword->GetComponent<tv::Image>()->screenRect();
    EXPECT_NEAR(r.min.x, c.sword.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.sword.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.sword.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.sword.max.y, 1e-3f);

    f.Tap(r.centre());
    f.Tap(f.button("Special1")->GetComponent<tv::Image>()->screenRect().centre());
    f.Tap(f.button("Menu")->GetComponent<tv::Image>()->screenRect().centre());
    // One full height above the centre is half a height past the top edge, so this tap must add
    // nothing to the log.
    f.Tap(r.centre() + tv::Vec2(0, r.height()));  // just above the sword: nothing there
    // Special1 runs two bindings, so its single tap leaves two entries.
    EXPECT_EQ(f.log(),
              (std::vector<std::string>{"ClickSword", "ClickSpecial1", "ResetTime", "ClickMenu"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneButtons,
    ::testing::Values(ScreenCase{"Reference", {1280, 720}, {{1080, 40}, {1240, 200}}},
                      ScreenCase{"FullHd", {1920, 1080}, {{1620, 60}, {1860, 300}}},
                      ScreenCase{"WidePhone", {2340, 1080}, {{2040, 60}, {2280, 300}}},
                      ScreenCase{"Small", {640, 360}, {{540, 20}, {620, 100}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SceneButtons, ARechargingSkillTakesNoPressFromAFingerOrAScript) {
    SceneFixture f({1280, 720});
    ASSERT_TRUE(f.loaded);
    tv::Button* skill = f.button("Special1");
    skill->interactable = false;
    tv::Object* charge = f.world.Find("Canvas/Special1/ChargeImage", true);
    charge->SetActive(true);
    const tv::Vec2 centre = skill->GetComponent<tv::Image>()->screenRect().centre();
    f.Tap(centre);
    // A press queued by name, without a finger, must be refused just like the tap.
    f.input.QueuePress("Special1");
    f.world.Step(kDt);
    EXPECT_TRUE(f.log().empty());

    skill->interactable = true;
    charge->SetActive(false);
    // No finger this time: the named press alone runs both bindings, in the same order as a tap.
    f.input.QueuePress("Special1");
    f.world.Step(kDt);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"ClickSpecial1", "ResetTime"}));
}

TEST(SceneButtons, TheStickMovesItsKnobAndTheAxesOnAScaledScreen) {
    SceneFixture f({1920, 1080});
    ASSERT_TRUE(f.loaded);
    tv::Object* knob = f.world.Find("Canvas/Joystick/Knob");
    ASSERT_NE(knob, nullptr);
    // The stick's centre is at (200, 200) reference pixels: (300, 300) on this screen, and
    // its radius of 100 is 150 screen pixels.
    const float y = 1080 - 300;
    // These events are queued without Tap, so the height is turned over by hand above.
    f.input.QueuePointer({4, tv::PointerEvent::Phase::Down, {300, y}});
    f.input.QueuePointer({4, tv::PointerEvent::Phase::Move, {300 + 75, y}});
    f.world.Step(kDt);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0.5f);
    // The knob moves in reference pixels: 75 screen pixels over the scale of 1.5 make 50.
    EXPECT_EQ(knob->GetComponent<tv::Image>()->anchoredPosition, tv::Vec2(50, 0));
    f.input.QueuePointer({4, tv::PointerEvent::Phase::Up, {300 + 75, y}});
    f.world.Step(kDt);
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace uitest
