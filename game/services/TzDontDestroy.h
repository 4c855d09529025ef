#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps its object, with everything under it, through every scene load. Unlike the
// services it makes no single copy of itself: a scene that carries one again keeps both.
class TzDontDestroy : public tv::Component {
public:
    void Awake() override;
};

}  // namespace game
