#pragma once

#include "engine/core/Math.h"

namespace tv {

// The local transform a clip gives one part of a model.
struct PartPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

// Which channels of a part a clip keys (bits, so that a controller can collect them).
enum PartChannel : unsigned char {
    kChannelPosition = 1,
    kChannelRotation = 2,
    kChannelScale = 4,
};

// w = 0 gives a, w = 1 gives b; rotations take the short way round.
inline PartPose BlendPoses(const PartPose& a, const PartPose& b, float w) {
    return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w),
            glm::mix(a.scale, b.scale, w)};
}

}  // namespace tv
