/*
 * Converts between Euler angles in degrees and quaternions, and offers small scalar helpers for
 * blending, clamping and stepping.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace tv {

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0f;
    return d;
}

Vec3 EulerFromQuat(const Quat& q) {
    // Inverse of QuatFromEuler's Y * X * Z order.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90, y and z turn about the same axis, so z is set to 0 and y takes the
        // whole turn: x 90, y 30, z 10 comes back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tv
