#pragma once

#include "engine/core/Component.h"

namespace tv {

// Removes its object a set time of game time after it is made: the short-lived effects
// (sword trails, sparks) that nothing else keeps track of.
class DestroyAfter : public Component {
public:
    float seconds = 1;

    void Start() override;

private:
    Routine RemoveLater();
};

}  // namespace tv
