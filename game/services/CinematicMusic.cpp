/*
 * On waking, makes the newest copy reachable through Instance and then carries its sound.
 */
#include "game/services/CinematicMusic.h"

#include "engine/core/ComponentType.h"

namespace game {

TV_COMPONENT(CinematicMusic) {
    t.Method("SoundEnd", &CinematicMusic::SoundEnd);
}

void CinematicMusic::Awake() {
    Instance = this;
    Carry();
}

}  // namespace game
