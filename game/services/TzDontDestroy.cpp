/*
 * Marks its object to survive scene loads when it wakes.
 */
#include "game/services/TzDontDestroy.h"

namespace game {

TV_COMPONENT(TzDontDestroy) {}

void TzDontDestroy::Awake() {
    gameObject().DontDestroyOnLoad();
}

}  // namespace game
