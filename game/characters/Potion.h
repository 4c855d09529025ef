#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The pick-up a dead zombie may leave: the hero's body touching it gives him energy, and it
// disappears a moment later.
class Potion : public tv::Component {
public:
    int32_t Health = 50;

    static constexpr float kDeleteDelay = 0.1f;

    void OnTriggerEnter(tv::Object& other) override;
    tv::Routine DeletePotion();

private:
    bool taken = false;  // one potion heals once, however often the hero brushes it
};

}  // namespace game
