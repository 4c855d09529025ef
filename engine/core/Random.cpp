/*
 * Draws 32-bit numbers from a seeded 64-bit state and derives integer and float ranges from them;
 * each draw advances the state, so the order of calls decides the results.
 */
#include "engine/core/Random.h"

namespace tv {

// PCG32 (XSH RR): small, fast and the same everywhere, unlike the standard distributions.
void Random::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        // For a span of 10 the limit is 4294967290; the six draws above that would favour 0 to 5
        // and are drawn again.
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace tv
