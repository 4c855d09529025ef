/*
 * Registers the light's colour and intensity as fields; its direction is not among them.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(DirectionalLight) {
    t.Field("colour", &DirectionalLight::colour);
    t.Field("intensity", &DirectionalLight::intensity);
}

}  // namespace tv
