/*
 * Marks the owner's object to survive scene loads and remembers its player, so that SoundEnd can
 * later remove both.
 */
#include "game/services/CarriedSound.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void CarriedSound::Carry() {
    gameObject().DontDestroyOnLoad();
    audioSource = GetComponent<tv::AudioPlayer>();
}

void CarriedSound::SoundEnd() {
    tv::Log::Warning(">>> SoundEnd");
    tv::AudioPlayer* player = audioSource.Get();
    if (!player) {
        tv::Log::Error(">>> SoundEnd - audioSource is null");
        return;
    }
    // The player's whole object goes, and with it anything else placed there.
    world().Destroy(&player->gameObject());
    world().Destroy(this);
}

}  // namespace game
