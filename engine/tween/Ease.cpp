/*
 * Turns the linear progress of a tween into eased progress. EaseValue cleans its input, settles
 * both ends itself and hands what lies between to one formula picked by the curve. The short
 * formulas stand in the switch, the Expo and Back ones in helpers above it. Nothing is stored, so
 * a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace tv {

// The list carries names alone, so keep them in the same order as the values of Ease.
void DescribeEnum(EnumBuilder& e, Ease*) {
    e.Values({"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
              "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo", "InOutExpo", "InBack",
              "OutBack", "InOutBack"});
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot: about 10% past the end for OutBack.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float InExpo(float t) {
    // Without the guard, 0 would give 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float OutExpo(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves give 0.5 at t = 0.5, so the curve has no jump in the middle.
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float k = kBackInOut;
    // At t = 0.25 this is 0.25 * (3.595 * 0.5 - 2.595) / 2, about -0.1: the tween first backs off
    // by a tenth of its way.
    if (t < 0.5f) return (2 * t) * (2 * t) * ((k + 1) * 2 * t - k) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((k + 1) * u + k) + 2) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // NaN is replaced before the clamp, so it counts as the start.
    t = std::isnan(t) ? 0 : Clamp01(t);
    // The ends are exact whatever the curve's rounding, so a tween lands on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
    }
    // Reached only by a value outside the enum, which runs as Linear.
    return t;
}

}  // namespace tv
