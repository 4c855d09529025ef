/*
 * Awake takes over Instance unconditionally, then calls Carry; SoundEnd is registered by name.
 */
#include "game/services/ZombieSound.h"

#include "engine/core/ComponentType.h"

namespace game {

TV_COMPONENT(ZombieSound) {
    t.Method("SoundEnd", &ZombieSound::SoundEnd);
}

void ZombieSound::Awake() {
    Instance = this;
    Carry();
}

}  // namespace game
