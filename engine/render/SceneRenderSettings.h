#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace tv {

// A scene's own fog and ambient light, put in force when the scene wakes. The game may change
// them afterwards through RenderSettings (a stage sets its fog colour and density).
class SceneRenderSettings : public Component {
public:
    bool fogEnabled = false;
    Color fogColour = RenderSettings::kDefaultFogColour;
    float fogDensity = RenderSettings::kDefaultFogDensity;
    Color ambientColour = RenderSettings::kDefaultAmbientColour;

    void Awake() override;
};

}  // namespace tv
