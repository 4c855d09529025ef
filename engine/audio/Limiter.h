#pragma once

#include <cstddef>

namespace tv {

// The last stage of the mix, on the summed output: a fixed headroom gain, then a soft-knee
// limiter that reacts within the sample that would go too loud (so it needs no look-ahead and
// adds no latency) and lets go slowly. Below the knee the sound passes untouched; above it
// the level bends towards the ceiling and never reaches it, however many sounds pile up.
// Channels are linked, so a loud left never shifts the stereo picture.
class Limiter {
public:
    // Headroom the mixer keeps before the limiter: two full-scale effects over the music
    // mostly stay in the untouched range.
    static constexpr float kHeadroom = 0.6f;
    // Level where the bending starts, and the one it approaches (-0.9 dBFS), both in full scale.
    static constexpr float kKnee = 0.6f;
    static constexpr float kCeiling = 0.9f;

    explicit Limiter(int sampleRate, float releaseSeconds = 0.12f);

    // Limits interleaved float frames in place. Values that are not numbers become silence.
    void Process(float* samples, size_t frames, int channels);
    // The gain applied to the last frame (1 when nothing is being held down).
    float gain() const { return gain_; }
    // The level the knee turns a peak of this level into: the identity up to the knee, then
    // a curve that rises towards the ceiling without reaching it.
    static float Shape(float level);

private:
    float release_;  // how far the gain climbs back towards 1 each frame
    float gain_ = 1;
};

}  // namespace tv
