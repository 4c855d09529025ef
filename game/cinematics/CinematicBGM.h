#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/services/BGMType.h"

namespace game {

class TzSoundManager;

// The cut-scene's hand on the sound manager's music. The manager lives in the boot scene,
// out of reach of a scene's timeline and buttons, so a cut-scene that follows a stage carries
// one of these: before its first frame it stops the stage's piece (which would otherwise play
// on under the cut-scene's own music) or switches to a given piece, and its timeline can call
// StopBGM or SetBGM later.
class CinematicBGM : public tv::Component {
public:
    // The piece to switch to before the first frame; Init leaves the music to StopOnStart.
    BGMType BGM = BGMType::Init;
    bool StopOnStart = true;

    void Start() override;

    // Stops the music so that the next stage's piece, whichever it draws, starts again.
    void StopBGM();
    // A piece by its BGMType name ("GameBoss"), as a timeline passes it.
    void SetBGM(const std::string& piece);

private:
    TzSoundManager* Sound() const;
};

}  // namespace game
