#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/PartPose.h"
#include "engine/core/Math.h"

namespace tv {

// Keyframes for the parts of a model: per part, keys of local position, rotation and scale,
// interpolated linearly (rotations by slerp).
class AnimationClip {
public:
    struct Vec3Key {
        float t;
        Vec3 value;
    };
    struct QuatKey {
        float t;
        Quat value;
    };
    // The keys of one part, each channel in rising time; a channel without keys stays at the
    // part's rest pose.
    struct PartTrack {
        uint16_t part = 0;  // index into the controller's part list
        std::vector<Vec3Key> position;
        std::vector<QuatKey> rotation;
        std::vector<Vec3Key> scale;
    };

    std::string name;
    float length = 0;  // seconds
    // How fast the clip carries its character while root motion is on: units per second at
    // rate 1, in the animator's own frame (+z forward).
    Vec3 rootMotion{0, 0, 0};
    std::vector<PartTrack> tracks;

    // Poses every part at time t (0..length): `out` starts as `rest`, then the keyed channels
    // are sampled over it. Past the last key a one-shot clip holds it; a looping clip moves
    // on towards its first key, reached again at `length`.
    void Sample(float t, bool loop, std::span<const PartPose> rest, std::span<PartPose> out) const;

    Vec3 SamplePosition(const PartTrack& track, float t, bool loop) const;
    Quat SampleRotation(const PartTrack& track, float t, bool loop) const;
    Vec3 SampleScale(const PartTrack& track, float t, bool loop) const;
};

}  // namespace tv
