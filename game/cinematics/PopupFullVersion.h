#pragma once

#include "engine/core/Component.h"

namespace game {

// The popup at a stage's end that offers the game's store page. Either button goes on to the
// stage clear; the popup stays up until the scene changes.
class PopupFullVersion : public tv::Component {
public:
    void ClickYes();
    void ClickNo();

private:
    void ContinueToClear() const;
};

}  // namespace game
