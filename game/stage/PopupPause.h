#pragma once

#include "engine/core/Component.h"

namespace game {

// The pause popup's two buttons: back to the fight, or away to the main menu. Either closes
// the popup; the way to the menu is taken once however often it is tapped.
class PopupPause : public tv::Component {
public:
    void ClickResume();
    void ClickMenu();

    void OnEnable() override;

private:
    bool leaving_ = false;
};

}  // namespace game
