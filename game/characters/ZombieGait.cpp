#include "game/characters/ZombieGait.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieModify.h"

namespace game {

TV_COMPONENT(ZombieGait) {}

// After the dressing's own Start, which it follows on the zombie.
void ZombieGait::Start() {
    const auto* looks = GetComponent<ZombieModify>();
    const auto* control = GetComponent<CharacterControl>();
    tv::Animator* animator = control ? control->animatorModel.Get() : nullptr;
    if (!looks || !animator) return;
    animator->SetInteger("gait", looks->selectLegs % kGaits);
}

}  // namespace game
