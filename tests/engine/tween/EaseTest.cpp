#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using tv::Ease;

struct CurveCase {
    Ease ease;
    float t;
    float expected;
};

class EaseCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurve, HasTheUsualShape) {
    EXPECT_NEAR(tv::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// The textbook values of each curve at a point where they differ from a straight line.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurve,
    ::testing::Values(
        CurveCase{Ease::Linear, 0.25f, 0.25f}, CurveCase{Ease::InQuad, 0.5f, 0.25f},
        CurveCase{Ease::OutQuad, 0.5f, 0.75f}, CurveCase{Ease::InOutQuad, 0.25f, 0.125f},
        CurveCase{Ease::InCubic, 0.5f, 0.125f}, CurveCase{Ease::OutCubic, 0.5f, 0.875f},
        CurveCase{Ease::InOutCubic, 0.75f, 0.9375f}, CurveCase{Ease::InSine, 0.5f, 0.29289322f},
        CurveCase{Ease::OutSine, 0.5f, 0.70710678f}, CurveCase{Ease::InOutSine, 0.25f, 0.14644661f},
        CurveCase{Ease::InExpo, 0.5f, 0.03125f}, CurveCase{Ease::OutExpo, 0.5f, 0.96875f},
        CurveCase{Ease::InOutExpo, 0.25f, 0.015625f},
        // Back dips below the start, then overshoots.
        CurveCase{Ease::InBack, 0.5f, -0.0876975f}, CurveCase{Ease::OutBack, 0.5f, 1.0876975f},
        CurveCase{Ease::InOutBack, 0.5f, 0.5f},
        // Out of range is held to the ends.
        CurveCase{Ease::OutBack, -2, 0}, CurveCase{Ease::InQuad, 3, 1},
        CurveCase{Ease::InOutSine, NAN, 0}));

// Each Out curve is its In curve turned about the middle, and each InOut runs the In curve to
// the middle and the Out curve from there; every curve starts at 0 and ends exactly at 1.
struct Family {
    Ease in, out, inOut;
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, OutMirrorsInAndInOutJoinsThem) {
    const Family& f = GetParam();
    for (Ease e : {f.in, f.out, f.inOut}) {
        EXPECT_EQ(tv::EaseValue(e, 0), 0);
        EXPECT_EQ(tv::EaseValue(e, 1), 1);
    }
    for (int i = 1; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        EXPECT_NEAR(tv::EaseValue(f.out, t), 1 - tv::EaseValue(f.in, 1 - t), 1e-5f) << t;
        const float half =
            t < 0.5f ? tv::EaseValue(f.in, 2 * t) / 2 : 0.5f + tv::EaseValue(f.out, 2 * t - 1) / 2;
        // InOutBack overshoots by its own, larger amount.
        if (f.in != Ease::InBack) {
            EXPECT_NEAR(tv::EaseValue(f.inOut, t), half, 1e-5f) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EaseFamily,
                         ::testing::Values(Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                           Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack}));

}  // namespace
