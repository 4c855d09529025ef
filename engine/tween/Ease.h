#pragma once

#include "engine/core/EnumBuilder.h"

namespace tv {

// The shape of a tween over its time. Each maps 0 to 0 and 1 to 1; Back overshoots on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};
void DescribeEnum(EnumBuilder& e, Ease*);

// The eased progress at t (0..1, held to it).
float EaseValue(Ease ease, float t);

}  // namespace tv
