#pragma once

#include "engine/core/Component.h"

namespace game {

// The credits scene's own piece: it starts the ending music.
class CreditMain : public tv::Component {
public:
    void Start() override;
};

}  // namespace game
