#include "game/cinematics/CinematicStart4.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/services/CinematicMusic.h"
#include "game/services/ZombieSound.h"

namespace game {

TV_COMPONENT(CinematicStart4) {
    t.Method("StopMusic", &CinematicStart4::StopMusic);
}

// Reached also by way of scenes that carried no such sound; then there is nothing to end.
void CinematicStart4::Start() {
    if (ZombieSound* sound = ZombieSound::Instance.Get()) sound->SoundEnd();
}

void CinematicStart4::StopMusic() {
    if (CinematicMusic* music = CinematicMusic::Instance.Get()) music->SoundEnd();
}

}  // namespace game
