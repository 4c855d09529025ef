/*
 * Registers DrJod's attack flag, animator link and StartAttack method under their names.
 */
#include "game/characters/DrJod.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"

namespace game {

TV_COMPONENT(DrJod) {
    t.Field("IsAttack", &DrJod::IsAttack);
    t.Field("GetAnimator", &DrJod::GetAnimator);
    t.Method("StartAttack", &DrJod::StartAttack);
}

}  // namespace game
