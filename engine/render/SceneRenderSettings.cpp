/*
 * Registers the fog and ambient fields by name and, when the component wakes, hands them all to
 * the world's RenderSettings; without that system nothing is applied.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(SceneRenderSettings) {
    t.Field("fogEnabled", &SceneRenderSettings::fogEnabled);
    t.Field("fogColour", &SceneRenderSettings::fogColour);
    t.Field("fogDensity", &SceneRenderSettings::fogDensity);
    t.Field("ambientColour", &SceneRenderSettings::ambientColour);
}

void SceneRenderSettings::Awake() {
    if (RenderSettings* rs = world().GetSystem<RenderSettings>()) rs->ApplyScene(*this);
}

}  // namespace tv
