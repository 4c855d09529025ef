/*
 * Carries gain changes from the game's thread to the mixer's in one 64-bit word, kind in the high
 * half and frame count in the low. Apply swaps the word for 0, which means no command, so kinds
 * start at 1. A newer post replaces one not yet taken.
 */
#include "engine/audio/GainRamp.h"

#include <algorithm>

namespace tv {

void GainRamp::Post(Kind kind, uint32_t frames) {
    // A rise the mixer has not begun yet was never heard: its fall is over at once.
    const uint64_t pending = command_.load(std::memory_order_acquire);
    if (kind == Kind::Fall && pending >> 32 == static_cast<uint64_t>(Kind::Rise)) frames = 0;
    silent_.store(false, std::memory_order_release);
    command_.store(static_cast<uint64_t>(kind) << 32 | frames, std::memory_order_release);
}

void GainRamp::Take(uint64_t command) {
    const auto kind = static_cast<Kind>(command >> 32);
    const auto frames = static_cast<uint32_t>(command & 0xFFFFFFFFu);
    // Worked out before the fields below change, because gain() reads them. A 100-frame rise
    // interrupted at frame 40 falls from 0.4, so the level does not jump.
    from_ = kind == Kind::Fall ? gain() : kind == Kind::Rise ? 0.0f : 1.0f;
    to_ = kind == Kind::Fall ? 0.0f : 1.0f;
    length_ = frames;
    position_ = 0;
}

float GainRamp::gain() const {
    if (position_ >= length_) return to_;
    return from_ + (to_ - from_) * (static_cast<float>(position_) / static_cast<float>(length_));
}

void GainRamp::Apply(float* samples, size_t frames, int channels) {
    if (const uint64_t command = command_.exchange(0, std::memory_order_acq_rel)) Take(command);
    if (position_ >= length_ && to_ >= 1) return;  // held at full level: nothing to do
    const size_t width = static_cast<size_t>(std::max(1, channels));
    for (size_t f = 0; f < frames; ++f) {
        const float g = gain();
        for (size_t c = 0; c < width; ++c)
            samples[f * width + c] *= g;
        if (position_ < length_) ++position_;
    }
    if (position_ >= length_ && to_ <= 0) silent_.store(true, std::memory_order_release);
}

}  // namespace tv
