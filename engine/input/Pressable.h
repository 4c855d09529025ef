#pragma once

#include "engine/core/Component.h"

namespace tv {

// Something a tap can press: on-screen buttons implement it, and the runner's `press`
// command and the keyboard and gamepad controls go through it, so that a key can never do
// what the button would not (a skill still recharging stays unpressable).
class Pressable : public Component {
public:
    // Active, interactable and able to take a press now.
    virtual bool CanPress() const = 0;
    virtual void Press() = 0;
};

}  // namespace tv
