#include "tools/synth/Noise.h"

namespace synth {

Noise::Noise(uint64_t seed) : state_(seed) {}

// splitmix64: every seed, zero included, gives a full-quality stream.
uint64_t Noise::NextBits() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Noise::Uniform() {
    // The top 24 bits fill a float's mantissa exactly.
    return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
}

float Noise::Next() {
    return Uniform() * 2.0f - 1.0f;
}

}  // namespace synth
