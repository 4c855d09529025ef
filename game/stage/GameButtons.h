#pragma once

#include "engine/core/Component.h"

namespace game {

// The play interface's action buttons: each button's press calls one of these, and each
// forwards it to the hero's facade without a sound of its own (the skill buttons' recharge
// is a second handler on those buttons, ButtonSP).
class GameButtons : public tv::Component {
public:
    void ClickSword();
    void ClickSpecial1();
    void ClickSpecial2();
    void ClickSpecial3();
    void ClickKick();
    void ClickDash();
    void ClickMenu();
};

}  // namespace game
