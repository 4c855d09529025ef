#pragma once

#include "engine/core/Ref.h"
#include "game/services/CarriedSound.h"

namespace game {

// Cut-scene music that goes on across scene loads until a later cut-scene stops it. Every
// copy survives; only the newest is reachable through Instance, so a scene that carries one
// must not follow another that still does.
class CinematicMusic : public CarriedSound {
public:
    static inline tv::Ref<CinematicMusic> Instance;

    void Awake() override;
};

}  // namespace game
