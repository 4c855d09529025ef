#pragma once

#include <cstdint>

namespace tv {

// The one seeded source of chance. Same seed, same draws, on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // An integer from min (included) to max (excluded); min when max <= min.
    int Range(int min, int max);
    // A float from min to max, both included.
    float Range(float min, float max);
    // A float from 0 to 1, both included.
    float Value();
    uint32_t NextU32();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace tv
