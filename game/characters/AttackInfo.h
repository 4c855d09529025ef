#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The damage one attack volume deals to a body it starts to touch. The volume's hit window
// may stamp a new power on it; that power then stays until the next stamp.
class AttackInfo : public tv::Component {
public:
    int32_t Power = 0;
    bool IsBomb = false;  // marks an infected zombie's blast in content; the rules never read it
};

}  // namespace game
