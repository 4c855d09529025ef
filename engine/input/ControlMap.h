#pragma once

#include <string>
#include <vector>

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

namespace tv {

class Input;

// Keyboard keys and gamepad buttons that press on-screen buttons, named by the buttons'
// objects. The game gives the table (the engine knows no button of the game), and a control
// goes through the button, so it can do only what a finger on that button could: a skill that
// is recharging stays unpressable from the keyboard too. Several controls may name one button.
struct ControlMap {
    struct KeyControl {
        Key key = Key::Unknown;
        std::string button;
    };
    struct PadControl {
        GamepadButton pad = GamepadButton::A;
        std::string button;
    };

    std::vector<KeyControl> keys;
    std::vector<PadControl> pads;

    // The object name of the first button this control presses, or null.
    const std::string* ButtonFor(Key key) const;
    const std::string* ButtonFor(GamepadButton pad) const;
    // Queues a press of every button this control names: one key may serve a button of one
    // screen and another of a screen that never shows beside it.
    void Press(Key key, Input& input) const;
    void Press(GamepadButton pad, Input& input) const;
};

}  // namespace tv
