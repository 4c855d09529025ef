#pragma once

#include "engine/core/Component.h"

namespace game {

// Lets each zombie walk and stand in a way of its own: its animator's "gait" follows the
// legs it was dressed with, so the animator's rules pick one of its walks and idles. Its
// look is drawn once by its dressing; this draws nothing more, so a run stays the same.
class ZombieGait : public tv::Component {
public:
    static constexpr int kGaits = 3;

    void Start() override;
};

}  // namespace game
