#pragma once

#include "engine/core/Component.h"

namespace game {

// The pause popup's two buttons: back to the fight, or away to the main menu.
class PopupPause : public tv::Component {
public:
    void ClickResume();
    void ClickMenu();
};

}  // namespace game
