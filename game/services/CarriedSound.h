#pragma once

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A sound that outlasts the scene that started it: its object is kept across scene loads
// and keeps playing as the scene set it up, until a later scene ends it with SoundEnd.
class CarriedSound : public tv::Component {
public:
    void SoundEnd();

protected:
    // Called from the owner's creation, after it has taken its Instance.
    void Carry();

    tv::Ref<tv::AudioPlayer> audioSource;
};

}  // namespace game
