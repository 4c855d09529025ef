/*
 * Registers the glow's fields by name and works out its breathing size.
 */
#include "engine/render/Glow.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(Glow) {
    t.Field("colour", &Glow::colour);
    t.Field("size", &Glow::size);
    t.Field("pulse", &Glow::pulse);
    t.Field("offset", &Glow::offset);
}

float Glow::SizeAt(double time) const {
    if (pulse <= 0) return size;
    // The whole turns are dropped in double, so a long game time keeps its precision as a float.
    // Size 1.5 and pulse 2 at time 0.125 give phase 0.25 and the peak, 1.725.
    const double phase = std::fmod(time * static_cast<double>(pulse), 1.0);
    return size * (1 + 0.15f * std::sin(2 * glm::pi<float>() * static_cast<float>(phase)));
}

}  // namespace tv
