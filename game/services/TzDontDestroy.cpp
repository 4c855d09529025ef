/*
 * Asks the engine at Awake to carry its object across loads.
 */
#include "game/services/TzDontDestroy.h"

#include "engine/core/ComponentType.h"

namespace game {

TV_COMPONENT(TzDontDestroy) {}

void TzDontDestroy::Awake() {
    gameObject().DontDestroyOnLoad();
}

}  // namespace game
