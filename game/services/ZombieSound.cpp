/*
 * Waking makes this copy the current Instance, then calls Carry.
 */
#include "game/services/ZombieSound.h"

namespace game {

TV_COMPONENT(ZombieSound) {
    t.Method("SoundEnd", &ZombieSound::SoundEnd);
}

void ZombieSound::Awake() {
    Instance = this;
    Carry();
}

}  // namespace game
