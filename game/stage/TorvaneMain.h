#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CharacterControl;

// The playable hero's facade for the on-screen action buttons. It sits on the hero's object
// and turns each press into the matching action of the hero's character, or into the pause
// of the stage. Every press goes through as it comes: whether an action can start now
// (busy, dead, combo timing) is the character's call.
class TorvaneMain : public tv::Component {
public:
    static inline tv::Ref<TorvaneMain> Instance;

    void Awake() override;

    void ActionSword();
    void ActionSpecial1();
    void ActionSpecial2();
    void ActionSpecial3();
    void ActionKick();
    void ActionDash();
    void ActionMenu();

private:
    tv::Ref<CharacterControl> characterControl;
};

}  // namespace game
