/*
 * Asks the sound manager for the ending music once, at the scene's start; without a manager it
 * logs an error and does nothing more.
 */
#include "game/cinematics/CreditMain.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/BGMType.h"
#include "game/services/TzSoundManager.h"

namespace game {

TV_COMPONENT(CreditMain) {}

void CreditMain::Start() {
    TzSoundManager* sound = TzSoundManager::Instance.Get();
    if (!sound) {
        tv::Log::Error("[CreditMain] Not found TzSoundManager: no ending music");
        return;
    }
    sound->SetBGM(BGMType::Ending);
}

}  // namespace game
