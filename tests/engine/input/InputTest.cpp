/*
 * Feeds the input system and checks what it reports one frame at a time. Keys, taps and button
 * presses are queued, `world.Step` lets the input system take them in, and the getters or press
 * counts are read afterwards, so a frame has to run between queuing and checking. `Fixture` owns
 * the world and gathers warnings through the log capture, which lets the press tests check
 * refusals as well as hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pressable.h"

namespace {

// A button as small as a button gets: it counts presses and can be made unpressable.
class TestButton : public tv::Pressable {
public:
    bool interactable = true;
    int presses = 0;
    bool CanPress() const override { return interactable; }
    void Press() override { ++presses; }
};

class FixedStick : public tv::AxisSource {
public:
    tv::Vec2 value{0, 0};
    tv::Vec2 Axes() const override { return value; }
};

struct Fixture {
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    std::vector<std::string> warnings;
    Fixture() {
        // The capture keeps `this`, so it must be cleared before `warnings` goes away. The
        // destructor's body does that, as members are destroyed after it has run.
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            if (level == tv::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~Fixture() { tv::Log::SetCapture(nullptr); }
    void Frame() { world.Step(1.0 / 60.0); }
    TestButton* Button(const char* name, bool interactable) {
        auto* b = world.CreateObject(name).AddComponent<TestButton>();
        b->interactable = interactable;
        return b;
    }
};

TEST(Input, KeyDownHoldsForTheFrameItWentDownOnly) {
    Fixture f;
    f.input.QueueKeyDown(tv::Key::J);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyDown(tv::Key::J));
    EXPECT_TRUE(f.input.GetKeyDown("J"));
    EXPECT_TRUE(f.input.GetKey(tv::Key::J));
    f.Frame();
    EXPECT_FALSE(f.input.GetKeyDown(tv::Key::J));
    EXPECT_TRUE(f.input.GetKey(tv::Key::J));
    f.input.QueueKeyUp(tv::Key::J);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyUp(tv::Key::J));
    EXPECT_FALSE(f.input.GetKey(tv::Key::J));
}

TEST(Input, TapIsHeldOneFrameAndCanFollowATapAtOnce) {
    Fixture f;
    f.input.QueueKeyTap(tv::Key::Semicolon);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyDown(tv::Key::Semicolon));
    EXPECT_TRUE(f.input.GetKey(tv::Key::Semicolon));
    // Queued while the first tap still reads as held, so the next frame shows the release of the
    // first tap and the press of the second together.
    f.input.QueueKeyTap(tv::Key::Semicolon);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyUp(tv::Key::Semicolon));
    EXPECT_TRUE(f.input.GetKeyDown(tv::Key::Semicolon));
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyUp(tv::Key::Semicolon));
    EXPECT_FALSE(f.input.GetKeyDown(tv::Key::Semicolon));
    EXPECT_FALSE(f.input.GetKey(tv::Key::Semicolon));
    f.Frame();
    EXPECT_FALSE(f.input.GetKeyUp(tv::Key::Semicolon));
}

TEST(Input, EachAxisTakesTheStrongestOfKeyboardScriptAndSources) {
    Fixture f;
    FixedStick stick;
    f.input.AddAxisSource(&stick);
    f.input.QueueKeyDown(tv::Key::Left);
    f.input.SetScriptAxes({0.5f, 0.25f});
    // The strongest is the largest magnitude, with its sign kept. Horizontal gets -1 from the key,
    // 0.5 from the script and 0.75 from the stick, so -1 wins; vertical gets 0.25 and -0.5, so
    // -0.5 wins.
    stick.value = {0.75f, -0.5f};
    f.Frame();
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), -1.0f);  // the held key
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), -0.5f);    // the stick
    f.input.QueueKeyUp(tv::Key::Left);
    f.Frame();
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0.75f);
    // The script axes were set once, before the first frame, and still count two frames later when
    // the stronger sources are gone.
    f.input.RemoveAxisSource(&stick);
    f.Frame();
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0.25f);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Jump"), 0.0f);
}

TEST(Input, PressReachesOnlyAnActiveInteractableButton) {
    Fixture f;
    TestButton* sword = f.Button("BtnSword", true);
    TestButton* locked = f.Button("BtnSkill", false);
    TestButton* hidden = f.Button("BtnHidden", true);
    hidden->gameObject().SetActive(false);
    for (const char* name : {"BtnSword", "BtnSkill", "BtnHidden", "Nobody"})
        f.input.QueuePress(name);
    EXPECT_EQ(sword->presses, 0);  // not before the frame's input phase
    f.Frame();
    EXPECT_EQ(sword->presses, 1);
    EXPECT_EQ(locked->presses, 0);
    EXPECT_EQ(hidden->presses, 0);
    // Refused presses warn one by one in the order they were queued, and the one that landed logs
    // nothing. The stamp still reads 0.000 in the first frame.
    EXPECT_EQ(f.warnings, (std::vector<std::string>{
                              "0.000 W [Input] press BtnSkill: no active interactable button",
                              "0.000 W [Input] press BtnHidden: no active interactable button",
                              "0.000 W [Input] press Nobody: no active interactable button"}));
    f.Frame();
    EXPECT_EQ(sword->presses, 1);  // a press is one tap
}

TEST(Input, PressSkipsAnUnpressableNamesakeForAPressableOne) {
    Fixture f;
    TestButton* first = f.Button("Btn", false);
    TestButton* second = f.Button("Btn", true);
    f.input.QueuePress("Btn");
    f.Frame();
    EXPECT_EQ(first->presses, 0);
    EXPECT_EQ(second->presses, 1);
    // A refused namesake is no cause for a warning when another object of that name took the
    // press.
    EXPECT_TRUE(f.warnings.empty());
}

}  // namespace
