/*
 * Builds the polygon for the shown part of an image. Compute cleans the amount and origin, then
 * has a strip built for a linear fill or a fan for a radial one; the whole square serves when
 * there is no fill method. An amount of 0 gives a shape without points, which reads as empty.
 */
#include "engine/ui/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

void DescribeEnum(EnumBuilder& e, FillMethod*) {
    e.Values({"None", "Horizontal", "Vertical", "Radial360"});
}

// Sums the cross products of neighbouring points, which gives twice the area, negative when they
// run clockwise; hence the absolute value. No points give 0.
float FillShape::Area() const {
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

static FillShape Quad(Vec2 lo, Vec2 hi) {
    FillShape s;
    s.points = {Vec2(lo.x, lo.y), Vec2(hi.x, lo.y), Vec2(hi.x, hi.y), Vec2(lo.x, hi.y)};
    s.count = 4;
    return s;
}

static FillShape Linear(bool horizontal, bool fromFar, float a) {
    // With a = 0.25 the strip runs from 0 to 0.25, or from 0.75 to 1 when it starts at the far
    // side.
    const float lo = fromFar ? 1 - a : 0;
    const float hi = fromFar ? 1 : a;
    return horizontal ? Quad({lo, 0}, {hi, 1}) : Quad({0, lo}, {1, hi});
}

// Where a ray from the centre at this angle leaves the unit square.
static Vec2 Edge(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    // The larger component reaches its edge first. At 45 degrees both are 0.707, so the reach is
    // 0.707 and the ray ends in the corner (1, 1).
    const double reach = 0.5 / std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(0.5 + reach * c), static_cast<float>(0.5 + reach * s)};
}

static FillShape Radial(int origin, float a, bool clockwise) {
    constexpr double kPi = std::numbers::pi;
    // Bottom, right, top, left: the middles of the edges and their angles about the centre.
    static constexpr Vec2 kStarts[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    static constexpr double kStartAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const double start = kStartAngles[origin];
    const double dir = clockwise ? -1 : 1;
    const double sweep = static_cast<double>(a) * 2 * kPi;

    FillShape s;
    s.points[s.count++] = {0.5f, 0.5f};
    s.points[s.count++] = kStarts[origin];
    // From an edge's middle the corners lie 45, 135, 225 and 315 degrees along the sweep.
    for (int k = 0; k < 4; ++k) {
        const double along = kPi / 4 + k * kPi / 2;
        // A corner at or past the end of the sweep is left out, as the end point closes the shape.
        // A quarter sweeps 90 degrees and passes just the corner at 45: centre, start, corner and
        // end.
        if (along >= sweep) break;
        const double angle = start + dir * along;
        s.points[s.count++] = {std::cos(angle) > 0 ? 1.0f : 0.0f,
                               std::sin(angle) > 0 ? 1.0f : 0.0f};
    }
    // A full turn ends on the exact start, free of rounding, and with all four corners uses all
    // seven points.
    s.points[s.count++] = a >= 1 ? kStarts[origin] : Edge(start + dir * sweep);
    return s;
}

FillShape FillShape::Compute(FillMethod method, int origin, float amount, bool clockwise) {
    if (method == FillMethod::None) return Quad({0, 0}, {1, 1});
    // std::clamp would let NaN through, so it is made 0 first and shows nothing.
    const float a = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return {};
    switch (method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
            // For the linear fills, an origin other than 1 counts as 0.
            return Linear(method == FillMethod::Horizontal, origin == 1, a);
        case FillMethod::Radial360:
            return Radial(origin >= 0 && origin < 4 ? origin : 0, a, clockwise);
        case FillMethod::None:
            break;
    }
    // A method outside the enum shows the whole image.
    return Quad({0, 0}, {1, 1});
}

}  // namespace tv
