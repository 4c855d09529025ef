#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tv {

// The level of one mixer channel over time, counted in sample frames: held, rising from
// silence or falling to it. The mixer applies it on its own thread while the channel plays;
// the game asks for a change from its thread, and the change takes effect from the next
// block the mixer scales, so the two never share anything but one atomic word.
class GainRamp {
public:
    // Full level at once.
    void Hold() { Post(Kind::Hold, 0); }
    // From silence to full level over this many frames.
    void Rise(uint32_t frames) { Post(Kind::Rise, frames); }
    // From the level it has reached down to silence over this many frames.
    void Fall(uint32_t frames) { Post(Kind::Fall, frames); }

    // Scales interleaved float frames by the ramp and moves it on (the mixer's thread).
    void Apply(float* samples, size_t frames, int channels);
    // The level of the next frame the ramp scales (the mixer's thread).
    float gain() const;
    // A fall that has reached silence: whatever the channel still plays is not heard.
    bool silent() const { return silent_.load(std::memory_order_acquire); }

private:
    enum class Kind : uint64_t { Hold = 1, Rise = 2, Fall = 3 };
    void Post(Kind kind, uint32_t frames);
    void Take(uint64_t command);

    std::atomic<uint64_t> command_{0};
    std::atomic<bool> silent_{false};
    // Owned by the mixer's thread.
    float from_ = 1;
    float to_ = 1;
    uint32_t length_ = 0;
    uint32_t position_ = 0;
};

}  // namespace tv
