#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/PersistentKeys.h"

namespace game {

// The graphics quality popup of the main menu: one button per choice, the chosen one shown
// by its background. A choice takes effect and is kept at once; the quality level it sets
// holds for the rest of the run. The stored choice is applied before this component's first
// frame, so where it sits in the menu decides whether that happens when the menu comes up or
// only when the popup is first opened.
class PopupSetting : public tv::Component {
public:
    std::string KeyGraphics = PersistentKeys::Graphics;
    // The button at index i stands for choice i.
    std::vector<tv::Ref<tv::Button>> Graphics;
    // Sprite names: 0 an unchosen button's background, 1 the chosen one's.
    std::vector<std::string> ButtonBG;
    // The panel the close button hides.
    tv::Ref<tv::Object> Background;
    // The current choice; set by code only.
    int32_t setGraphic = PersistentKeys::GraphicsDefault;

    // The renderer's quality level for a choice: 1, 3 and 5 for the choices 0, 1 and 2, and
    // the weak phone's 1 for a choice this game does not offer.
    static int QualityLevel(int32_t choice);

    void Start() override;

    void LoadGraphic();
    void SetGraphic();
    void SaveGraphic();
    void UpdateGraphicButton();
    void ClickGraphic(int set);
    void ClickClose();
};

}  // namespace game
