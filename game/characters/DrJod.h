#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tv {
class Animator;
}

namespace game {

// Content places it with an attack flag and an animator; its attack and its first-frame step
// do nothing.
class DrJod : public tv::Component {
public:
    bool IsAttack = false;
    tv::Ref<tv::Animator> GetAnimator;

    void Start() override {}
    void StartAttack() {}
};

}  // namespace game
