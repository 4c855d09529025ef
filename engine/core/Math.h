#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

// World units: x runs along the stage left to right, y up, z across the stage (depth).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue, alpha, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Euler angles in degrees, applied Z first, then X, then Y (roll, pitch, yaw), so that a
// yaw of 90 turns the forward axis +z onto +x.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

float Lerp(float a, float b, float t);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace tv
