/*
 * Turns keyframes into poses: each channel finds the keys around the time asked for and blends
 * their values. Sample lays the rest pose down first and calls the channel samplers only for
 * channels with keys; the samplers rely on that, as they read the first key unchecked.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace tv {

namespace {

Vec3 Mix(const Vec3& a, const Vec3& b, float w) {
    return glm::mix(a, b, w);
}
Quat Mix(const Quat& a, const Quat& b, float w) {
    return glm::slerp(a, b, w);
}

// The segment from the last key round to the first one, for a clip that loops.
template <class Key>
auto WrapSegment(const std::vector<Key>& keys, float t, float length) {
    const Key& a = keys.back();
    const Key& b = keys.front();
    // With length 2 and keys from 0.5 to 1.5 the span is 0.5 + 0.5 = 1; t = 0.25 lies 0.75 past
    // the last key, a weight of 0.75.
    const float span = (length - a.t) + b.t;
    // There is no gap when the last key sits at length and the first at 0; returning here avoids a
    // division by zero.
    if (span <= 0) return t < b.t ? b.value : a.value;
    const float since = t >= a.t ? t - a.t : t + length - a.t;
    return Mix(a.value, b.value, Clamp01(since / span));
}

template <class Key>
auto SampleKeys(const std::vector<Key>& keys, float t, float length, bool loop) {
    if (keys.size() == 1) return keys.front().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Key& k) { return v < k.t; });
    if (next == keys.begin()) return loop ? WrapSegment(keys, t, length) : keys.front().value;
    if (next == keys.end()) return loop ? WrapSegment(keys, t, length) : keys.back().value;
    const Key& a = *(next - 1);
    const Key& b = *next;
    // The search leaves a.t <= t < b.t, so the divisor is above zero; exactly on a key the weight
    // is 0.
    return Mix(a.value, b.value, (t - a.t) / (b.t - a.t));
}

}  // namespace

Vec3 AnimationClip::SamplePosition(const PartTrack& track, float t, bool loop) const {
    return SampleKeys(track.position, t, length, loop);
}

Quat AnimationClip::SampleRotation(const PartTrack& track, float t, bool loop) const {
    return SampleKeys(track.rotation, t, length, loop);
}

Vec3 AnimationClip::SampleScale(const PartTrack& track, float t, bool loop) const {
    return SampleKeys(track.scale, t, length, loop);
}

void AnimationClip::Sample(float t, bool loop, std::span<const PartPose> rest,
                           std::span<PartPose> out) const {
    // `out` must hold at least as many poses as `rest`, and every track's part must be an index
    // into it.
    std::copy(rest.begin(), rest.end(), out.begin());
    for (const PartTrack& track : tracks) {
        PartPose& pose = out[track.part];
        if (!track.position.empty()) pose.position = SamplePosition(track, t, loop);
        if (!track.rotation.empty()) pose.rotation = SampleRotation(track, t, loop);
        if (!track.scale.empty()) pose.scale = SampleScale(track, t, loop);
    }
}

}  // namespace tv
