/*
 * Checks the polygon that tv::Image yields for a partial fill, by its area and its bounding box.
 * The cases set the fill fields on an image that stands alone, without a world or canvas, and read
 * fillShape(); a last test calls FillShape::Compute directly over a hundred amounts. Coordinates
 * run upwards in y, with (0, 0) at the bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/ui/Image.h"

namespace {

using tv::FillMethod;
using tv::Vec2;

// The fill's area share and the box around its points, in the image's 0..1 square.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: horizontal fills start at the left for 0 and the right
    // for 1, vertical ones at the bottom for 0 and the top for 1, and radial ones at the middle of
    // the bottom, right, top or left edge for 0 to 3.
    int origin;
    // Held to 0..1: -1 gives an empty shape and 1.5 a full one.
    float amount;
    bool clockwise;
    // Equals the held amount for straight fills. A radial amount is a share of the angle instead,
    // so there the two agree only at whole eighths of a turn.
    float area;
    // Left empty when the area is zero, as the test returns before it reads them.
    Vec2 lo, hi;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, CoversTheExpectedShare) {
    const FillCase& c = GetParam();
    tv::Image image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    image.fillClockwise = c.clockwise;
    const tv::FillShape s = image.fillShape();
    EXPECT_NEAR(s.Area(), c.area, 1e-5f);
    if (c.area == 0) {
        EXPECT_TRUE(s.empty());
        return;
    }
    // Starting from the opposite corners lets the first point set both bounds.
    Vec2 lo(1), hi(0);
    for (int i = 0; i < s.count; ++i) {
        lo = glm::min(lo, s.points[i]);
        hi = glm::max(hi, s.points[i]);
    }
    EXPECT_NEAR(lo.x, c.lo.x, 1e-5f);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-5f);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-5f);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-5f);
}

// A sweep of 36 degrees from the bottom edge's middle: a right triangle on the bottom edge.
const float kTan36 = std::tan(36 * std::numbers::pi_v<float> / 180);

INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(
        FillCase{"NoneIgnoresTheAmount", FillMethod::None, 0, 0.2f, true, 1, {0, 0}, {1, 1}},
        FillCase{
            "HorizontalFromLeft", FillMethod::Horizontal, 0, 0.3f, true, 0.3f, {0, 0}, {0.3f, 1}},
        FillCase{
            "HorizontalFromRight", FillMethod::Horizontal, 1, 0.3f, true, 0.3f, {0.7f, 0}, {1, 1}},
        FillCase{
            "VerticalFromBottom", FillMethod::Vertical, 0, 0.4f, true, 0.4f, {0, 0}, {1, 0.4f}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.4f, true, 0.4f, {0, 0.6f}, {1, 1}},
        FillCase{"EmptyAtZero", FillMethod::Horizontal, 0, 0, true, 0, {}, {}},
        FillCase{"HeldBelowZero", FillMethod::Radial360, 0, -1, true, 0, {}, {}},
        FillCase{"HeldAboveOne", FillMethod::Vertical, 0, 1.5f, true, 1, {0, 0}, {1, 1}},
        // Clockwise on the screen from six o'clock runs through the bottom-left quarter.
        FillCase{"RadialQuarterClockwise",
                 FillMethod::Radial360,
                 0,
                 0.25f,
                 true,
                 0.25f,
                 {0, 0},
                 {0.5f, 0.5f}},
        FillCase{"RadialQuarterAnticlockwise",
                 FillMethod::Radial360,
                 0,
                 0.25f,
                 false,
                 0.25f,
                 {0.5f, 0},
                 {1, 0.5f}},
        FillCase{
            "RadialHalfFromTop", FillMethod::Radial360, 2, 0.5f, true, 0.5f, {0.5f, 0}, {1, 1}},
        FillCase{"RadialEighthFromLeft",
                 FillMethod::Radial360,
                 3,
                 0.125f,
                 true,
                 0.125f,
                 {0, 0.5f},
                 {0.5f, 1}},
        FillCase{"RadialThreeQuartersFromRight",
                 FillMethod::Radial360,
                 1,
                 0.75f,
                 true,
                 0.75f,
                 {0, 0},
                 {1, 1}},
        FillCase{"RadialPartOfAnEdge",
                 FillMethod::Radial360,
                 0,
                 0.1f,
                 true,
                 0.125f * kTan36,
                 {0.5f - 0.5f * kTan36, 0},
                 {0.5f, 0.5f}},
        FillCase{"RadialFull", FillMethod::Radial360, 0, 1, true, 1, {0, 0}, {1, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

// Seven points are the centre, the two ends of the sweep and the square's four corners. The
// direction alternates from step to step, yet the area must still grow, because the two sweeps
// from the top edge's middle mirror each other.
TEST(Fill, RadialShareGrowsWithTheAmountAndNeverPassesSevenPoints) {
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const tv::FillShape s =
            tv::FillShape::Compute(FillMethod::Radial360, 2, i / 100.0f, i % 2 == 0);
        ASSERT_LE(s.count, tv::FillShape::kMaxPoints);
        EXPECT_GT(s.Area(), last);
        last = s.Area();
    }
    EXPECT_NEAR(last, 1, 1e-6f);
}

}  // namespace
