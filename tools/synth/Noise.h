#pragma once

#include <cstdint>

namespace synth {

// White noise from a fixed seed. Integer arithmetic only, so a seed gives the same samples on
// every build and machine, and a regenerated clip matches the old one byte for byte.
class Noise {
public:
    explicit Noise(uint64_t seed = 1);

    // Uniform in [-1, 1).
    float Next();
    // Uniform in [0, 1).
    float Uniform();

private:
    uint64_t NextBits();

    uint64_t state_;
};

}  // namespace synth
