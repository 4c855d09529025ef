#pragma once

#include "engine/core/Component.h"

namespace game {

// In the cut-scene that follows the stages, ends the sounds the scenes before it left playing:
// the zombie sound before the first frame, the cut-scene music when the timeline says so.
class CinematicStart4 : public tv::Component {
public:
    void Start() override;
    void StopMusic();
};

}  // namespace game
