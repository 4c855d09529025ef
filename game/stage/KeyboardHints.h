#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The keyboard's names on the touch controls (the key under each button, the stick's "Move:
// WASD" line, the first stage's line of keys) show only while a keyboard was the last thing
// the player used: a key brings them up, a finger or the mouse on the screen puts them away
// and brings up what stands for them on a touch screen. Until either, it is the touch screen's,
// as on a phone.
class KeyboardHints : public tv::Component {
public:
    std::vector<tv::Ref<tv::Object>> Hints;
    std::vector<tv::Ref<tv::Object>> TouchHints;

    void Start() override;
    void Update() override;

    bool shown() const { return shown_; }

private:
    void Show(bool show);

    bool shown_ = false;
};

}  // namespace game
