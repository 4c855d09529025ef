#pragma once

#include <array>

#include "engine/core/EnumBuilder.h"
#include "engine/core/Math.h"

namespace tv {

// How an image shows only part of itself (a recharge overlay, an energy bar).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
void DescribeEnum(EnumBuilder& e, FillMethod*);

// The shown part of an image, in the image rectangle's own 0..1 coordinates (x right, y up),
// which are also the sprite's texture coordinates: a polygon drawn as a fan around its first
// point. A radial fill sweeps an angle of amount * 360 degrees about the centre, measured in
// those square coordinates, so a quarter is exactly one corner's quadrant.
struct FillShape {
    static constexpr int kMaxPoints = 7;  // centre, start, four corners, end
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;

    bool empty() const { return count < 3; }
    // The share of the rectangle covered, 0..1.
    float Area() const;

    // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left (the sweep starts at the middle of that edge). Clockwise is as
    // seen on the screen. Amounts outside 0..1 are held to it; an origin out of range is 0.
    static FillShape Compute(FillMethod method, int origin, float amount, bool clockwise);
};

}  // namespace tv
