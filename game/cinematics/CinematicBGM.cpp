/*
 * Passes a scene's music requests on to the sound manager, which is looked up anew for each
 * request. Start acts on the fields; the two registered methods serve later calls.
 */
#include "game/cinematics/CinematicBGM.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/services/Peers.h"
#include "game/services/TzSoundManager.h"

namespace game {

TV_COMPONENT(CinematicBGM) {
    t.Field("BGM", &CinematicBGM::BGM);
    t.Field("StopOnStart", &CinematicBGM::StopOnStart);
    t.Method("StopBGM", &CinematicBGM::StopBGM);
    t.Method("SetBGM", &CinematicBGM::SetBGM);
}

TzSoundManager* CinematicBGM::Sound() const {
    return Peers::Required(TzSoundManager::Instance, "CinematicBGM", "TzSoundManager",
                           "the music is left as it is");
}

void CinematicBGM::Start() {
    // A piece set in BGM wins: StopOnStart, true by default, counts only while BGM is Init.
    if (BGM != BGMType::Init) {
        if (TzSoundManager* sound = Sound()) sound->SetBGM(BGM);
    } else if (StopOnStart) {
        StopBGM();
    }
}

void CinematicBGM::StopBGM() {
    TzSoundManager* sound = Sound();
    if (!sound) return;
    sound->StopBGMAndForget();
}

void CinematicBGM::SetBGM(const std::string& piece) {
    const tv::EnumValue* value = tv::TypeOf<BGMType>().FindEnum(piece);
    // Init is a name the enum knows but no piece to play, so it is refused like an unknown name
    // and the current music is left alone.
    if (!value || value->value == static_cast<int>(BGMType::Init)) {
        tv::Log::Error("[CinematicBGM] SetBGM - no such piece: \"" + piece + "\"");
        return;
    }
    if (TzSoundManager* sound = Sound()) sound->SetBGM(static_cast<BGMType>(value->value));
}

}  // namespace game
