/*
 * Registers AttackInfo's two fields by name, so that content can set them.
 */
#include "game/characters/AttackInfo.h"

#include "engine/core/ComponentType.h"

namespace game {

TV_COMPONENT(AttackInfo) {
    t.Field("Power", &AttackInfo::Power);
    t.Field("IsBomb", &AttackInfo::IsBomb);
}

}  // namespace game
