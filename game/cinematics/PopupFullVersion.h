#pragma once

#include "engine/core/Component.h"

namespace game {

// The popup at a stage's end that offers the game's store page. Either button goes on to the
// stage clear and closes the popup; the first answer is the only one that counts, so that a
// second tap cannot run the clear again.
class PopupFullVersion : public tv::Component {
public:
    void ClickYes();
    void ClickNo();

    void OnEnable() override;

private:
    // False when the popup has been answered since it was shown.
    bool TakeAnswer();
    void ContinueToClear();

    bool answered_ = false;
};

}  // namespace game
