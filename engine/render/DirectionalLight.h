#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// The sun of a scene: light that travels along its object's forward. The renderer takes the
// first enabled one it meets; a scene without one is lit by kDefaultTravel, from above the
// camera's left shoulder, so that the faces a side view shows are lit.
class DirectionalLight : public Component {
public:
    static constexpr Vec3 kDefaultTravel{0.35f, -0.8f, 0.5f};
    static constexpr Color kDefaultColour{1, 0.96f, 0.9f, 1};

    Color colour = kDefaultColour;
    float intensity = 1;
};

}  // namespace tv
