#include "game/autoplay/StickAim.h"

#include <algorithm>
#include <cmath>

namespace game {

tv::Vec2 StickAim::Toward(const tv::Quat& camera, tv::Vec2 ground) {
    if (glm::dot(ground, ground) < 1e-8f) return {0, 0};
    const glm::mat3 r = glm::mat3_cast(camera);  // r[column][row]
    // ground.x = r00 h - r01 v;  ground.y = -r20 h + r21 v
    const float a = r[0][0], b = -r[1][0], c = -r[0][2], d = r[1][2];
    const float det = a * d - b * c;
    tv::Vec2 push;
    if (std::abs(det) > 1e-4f) {
        push = {(d * ground.x - b * ground.y) / det, (a * ground.y - c * ground.x) / det};
    } else {
        // A camera that sees the ground edge-on: lean the stick the plain way.
        push = ground;
    }
    const float tilt = std::max(std::abs(push.x), std::abs(push.y));
    return tilt > 1e-6f ? push / tilt : tv::Vec2{0, 0};
}

}  // namespace game
