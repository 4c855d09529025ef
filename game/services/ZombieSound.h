#pragma once

#include "engine/core/Ref.h"
#include "game/services/CarriedSound.h"

namespace game {

// A zombie's sound that goes on into the next cut-scene, which ends it before its first
// frame. Every copy survives; only the newest is reachable through Instance, so a scene
// that carries one must not follow another that still does.
class ZombieSound : public CarriedSound {
public:
    static inline tv::Ref<ZombieSound> Instance;

    void Awake() override;
};

}  // namespace game
