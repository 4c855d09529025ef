#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The boot scene's controller: shows the boot screen a moment, while the services it brings
// settle, and then opens the main menu.
class LoadingMain : public tv::Component {
public:
    float WaitingTime = 1.0f;

    void Start() override;

    tv::Routine WaitNextScene();
};

}  // namespace game
