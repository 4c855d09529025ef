#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/DeviceInput.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace {

using Names = std::vector<std::string>;

// What the on-screen buttons did, in order.
class Presses : public tv::Component {
public:
    Names log;
    void Pressed(std::string name) { log.push_back(std::move(name)); }
};
TV_COMPONENT(Presses) {
    t.Method("Pressed", &Presses::Pressed);
}

tv::ControlMap Controls() {
    tv::ControlMap m;
    m.keys = {{tv::Key::Space, "Sword"},
              {tv::Key::Num1, "Skill"},
              {tv::Key::Escape, "Menu"},
              {tv::Key::Escape, "Skip"},
              {tv::Key::Return, "Skip"}};
    m.pads = {{tv::GamepadButton::A, "Sword"},
              {tv::GamepadButton::Start, "Menu"},
              {tv::GamepadButton::Start, "Skip"}};
    return m;
}

// A 1280x720 play screen as the devices see it: the stick in the bottom-left corner (centre
// (200, 200), reach 100), a sword button, a skill button that is recharging and a menu button.
// Points are canvas pixels, y up.
struct PlayScreen {
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::Object& canvas = world.CreateObject("Canvas");
    Presses* presses = world.CreateObject("GameUI").AddComponent<Presses>();
    tv::VirtualJoystick* stick = nullptr;
    tv::DeviceInput devices{Controls()};
    std::vector<std::string> warnings;

    PlayScreen() {
        canvas.AddComponent<tv::Canvas>();
        stick = Widget("Stick", {100, 100}, {200, 200}).AddComponent<tv::VirtualJoystick>();
        AddButton("Sword", {1000, 100});
        AddButton("Skill", {1000, 400})->SetInteractable(false);
        AddButton("Menu", {1150, 600});
        devices.SetSizes(1280, 720, 1280, 720);
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            if (level == tv::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~PlayScreen() { tv::Log::SetCapture(nullptr); }

    tv::Object& Widget(const std::string& name, tv::Vec2 corner, tv::Vec2 size) {
        tv::Object& o = world.CreateObject(name, &canvas.transform());
        auto* image = o.AddComponent<tv::Image>();
        image->anchorMin = image->anchorMax = image->pivot = {0, 0};
        image->anchoredPosition = corner;
        image->size = size;
        return o;
    }
    tv::Button* AddButton(const std::string& name, tv::Vec2 corner) {
        tv::Button* b = Widget(name, corner, {100, 100}).AddComponent<tv::Button>();
        tv::MethodBinding bind;
        bind.target = presses;
        bind.method = presses->type()->FindMethod("Pressed");
        bind.arg.kind = tv::ArgKind::String;
        bind.arg.s = name;
        b->onClick.push_back(bind);
        return b;
    }

    void Send(const SDL_Event& e) { devices.Handle(e, input); }
    void Frame() { world.Step(1.0 / 60.0); }
};

// A finger as SDL reports it, at a canvas point: shares of the window, y down.
SDL_Event Finger(uint32_t type, SDL_FingerID finger, tv::Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = p.x / 1280;
    e.tfinger.y = (720 - p.y) / 720;
    return e;
}

// The mouse event SDL makes of a touch as well, which must not count a second time.
SDL_Event MouseOfTouch(uint32_t type, tv::Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(720 - p.y);
    return e;
}

SDL_Event Mouse(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(tv::Key key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = SDL_GetScancodeFromName(std::string(tv::KeyName(key)).c_str());
    return e;
}

SDL_Event Pad(uint32_t type, uint8_t button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 4;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(uint8_t axis, float share) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4;
    e.caxis.axis = axis;
    e.caxis.value = static_cast<Sint16>(share * 32767);
    return e;
}

TEST(DeviceInput, EveryKeyTheGameNamesHasItsKeyOnTheKeyboard) {
    std::vector<bool> found(static_cast<size_t>(tv::Key::Count), false);
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        found[static_cast<size_t>(tv::DeviceInput::KeyFor(static_cast<SDL_Scancode>(sc)))] = true;
    for (size_t k = 1; k < found.size(); ++k)
        EXPECT_TRUE(found[k]) << tv::KeyName(static_cast<tv::Key>(k));
}

TEST(DeviceInput, AThumbHoldsTheStickWhileAnotherFingerTapsAButton) {
    PlayScreen s;
    s.Send(Finger(SDL_FINGERDOWN, 500, {200, 200}));
    s.Send(MouseOfTouch(SDL_MOUSEBUTTONDOWN, {200, 200}));
    s.Send(Finger(SDL_FINGERMOTION, 500, {300, 200}));
    s.Frame();
    EXPECT_EQ(s.input.GetAxis("Horizontal"), 1);

    // The second finger goes down and up on the sword while the thumb stays and moves on.
    s.Send(Finger(SDL_FINGERDOWN, 77, {1050, 150}));
    s.Send(Finger(SDL_FINGERMOTION, 500, {200, 300}));
    s.Frame();
    EXPECT_EQ(s.ui.heldPointerCount(), 2u);
    s.Send(Finger(SDL_FINGERUP, 77, {1050, 150}));
    s.Send(MouseOfTouch(SDL_MOUSEBUTTONUP, {1050, 150}));
    s.Frame();
    EXPECT_EQ(s.presses->log, Names{"Sword"});
    EXPECT_TRUE(s.stick->held());
    EXPECT_EQ(s.input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(s.input.GetAxis("Vertical"), 1);

    s.Send(Finger(SDL_FINGERUP, 500, {200, 300}));
    s.Frame();
    EXPECT_FALSE(s.stick->held());
    EXPECT_EQ(s.input.GetAxis("Vertical"), 0);
    EXPECT_EQ(s.devices.fingersDown(), 0u);

    // A lone finger's tap, with the mouse events made of it, is one press.
    s.Send(Finger(SDL_FINGERDOWN, 9, {1050, 150}));
    s.Send(MouseOfTouch(SDL_MOUSEBUTTONDOWN, {1050, 150}));
    s.Send(Finger(SDL_FINGERUP, 9, {1050, 150}));
    s.Send(MouseOfTouch(SDL_MOUSEBUTTONUP, {1050, 150}));
    s.Frame();
    EXPECT_EQ(s.presses->log, (Names{"Sword", "Sword"}));
}

TEST(DeviceInput, KeysAndPadButtonsPressOnlyWhatAFingerCould) {
    struct Case {
        const char* what;
        SDL_Event event;
        Names presses;
    };
    const Case cases[] = {
        {"bound key", Key(tv::Key::Space), {"Sword"}},
        {"held key repeating", Key(tv::Key::Space, true), {}},
        {"unbound key", Key(tv::Key::E), {}},
        {"key of a recharging skill", Key(tv::Key::Num1), {}},
        {"escape", Key(tv::Key::Escape), {"Menu"}},
        {"pad A", Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), {"Sword"}},
        {"pad A let go", Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {}},
        {"pad start", Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), {"Menu"}},
        {"unbound pad button", Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), {}},
    };
    for (const Case& c : cases) {
        PlayScreen s;
        s.Send(c.event);
        s.Frame();
        EXPECT_EQ(s.presses->log, c.presses) << c.what;
        // A key a scene has no button for says nothing: it is pressed in every scene.
        EXPECT_EQ(s.warnings, Names{}) << c.what;
    }

    // A control that names two buttons presses both: each is on screen only where the other
    // is not (the stage's menu, a cut-scene's skip).
    for (const Case& c : {Case{"escape", Key(tv::Key::Escape), {"Menu", "Skip"}},
                          Case{"return", Key(tv::Key::Return), {"Skip"}},
                          Case{"pad start",
                               Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
                               {"Menu", "Skip"}}}) {
        PlayScreen both;
        both.AddButton("Skip", {1150, 450});
        both.Send(c.event);
        both.Frame();
        EXPECT_EQ(both.presses->log, c.presses) << c.what;
    }

    // The key itself still reaches the game, once however long it is held.
    PlayScreen s;
    s.Send(Key(tv::Key::J));
    s.Frame();
    EXPECT_TRUE(s.input.GetKeyDown(tv::Key::J));
    s.Send(Key(tv::Key::J, true));
    s.Frame();
    EXPECT_FALSE(s.input.GetKeyDown(tv::Key::J));
    EXPECT_TRUE(s.input.GetKey(tv::Key::J));
}

TEST(DeviceInput, PadSticksAndDPadMoveTheHeroUntilThePadIsUnplugged) {
    struct Case {
        float x, y;  // the left stick as the pad reports it, y down
        tv::Vec2 axes;
    };
    const Case cases[] = {
        {0.15f, -0.1f, {0, 0}},  // resting a little off centre
        {1, 0, {1, 0}},
        {0, -1, {0, 1}},
        {0.6f, 0, {0.5f, 0}},           // the travel past the dead zone spreads over 0..1
        {0.48f, 0.36f, {0.4f, -0.3f}},  // halfway past the dead zone, y turned up
    };
    for (const Case& c : cases) {
        PlayScreen s;
        s.Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, c.x));
        s.Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, c.y));
        s.Frame();
        EXPECT_NEAR(s.input.GetAxis("Horizontal"), c.axes.x, 1e-3) << c.x << " " << c.y;
        EXPECT_NEAR(s.input.GetAxis("Vertical"), c.axes.y, 1e-3) << c.x << " " << c.y;
    }

    PlayScreen s;
    s.Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.6f));
    s.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    s.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    s.Frame();
    EXPECT_EQ(s.input.axes(), tv::Vec2(-1, 1));
    SDL_Event unplug{};
    unplug.type = SDL_CONTROLLERDEVICEREMOVED;
    unplug.cdevice.which = 4;
    s.Send(unplug);
    s.Frame();
    EXPECT_EQ(s.input.axes(), tv::Vec2(0, 0));
}

TEST(DeviceInput, MouseOnAHighDpiWindowHitsWhatIsDrawnUnderIt) {
    PlayScreen s;
    // Half as many window units as pixels: the sword at canvas (1050, 150) is under the
    // mouse at window (525, 285).
    s.devices.SetSizes(640, 360, 1280, 720);
    s.Send(Mouse(SDL_MOUSEBUTTONDOWN, 525, 285));
    s.Send(Mouse(SDL_MOUSEBUTTONUP, 525, 285));
    s.Frame();
    // Where the sword would be without the scale: nothing there.
    s.Send(Mouse(SDL_MOUSEBUTTONDOWN, 1050, 570));
    s.Send(Mouse(SDL_MOUSEBUTTONUP, 1050, 570));
    s.Frame();
    EXPECT_EQ(s.presses->log, Names{"Sword"});
}

TEST(DeviceInput, LosingTheWindowLetsGoOfEverythingWithoutPressing) {
    PlayScreen s;
    s.Send(Finger(SDL_FINGERDOWN, 1, {200, 200}));
    s.Send(Finger(SDL_FINGERMOTION, 1, {100, 200}));
    s.Send(Finger(SDL_FINGERDOWN, 2, {1050, 150}));
    s.Send(Mouse(SDL_MOUSEBUTTONDOWN, 1200, 70));
    s.Send(Key(tv::Key::D));
    s.Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, 1));
    s.Frame();
    EXPECT_EQ(s.ui.heldPointerCount(), 3u);

    s.devices.ReleaseAll(s.input);
    s.Frame();
    EXPECT_EQ(s.ui.heldPointerCount(), 0u);
    EXPECT_EQ(s.presses->log, Names{});
    EXPECT_FALSE(s.stick->held());
    EXPECT_FALSE(s.input.GetKey(tv::Key::D));
    EXPECT_EQ(s.input.axes(), tv::Vec2(0, 0));
    // The stick's next move counts afresh.
    s.Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 1));
    s.Frame();
    EXPECT_EQ(s.input.axes(), tv::Vec2(1, 0));
}

}  // namespace
