#pragma once

#include <cstdint>

#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"

namespace synth {

class Track;

enum class DrumSound { Kick, Snare, Clap, ClosedHat, OpenHat, HighTom, LowTom, Shaker };

// The drum kit: every piece synthesised from a swept sine and filtered noise. Its noise runs
// on from hit to hit, so no two hats are quite alike, yet a seed repeats the whole part.
class Drum {
public:
    explicit Drum(uint64_t seed) : noise_(seed) {}

    void Hit(Track& track, double start, DrumSound sound, float velocity);

private:
    // A sine falling from `fromHz` to `toHz`, with a click-free start.
    void Body(Track& track, int64_t begin, double seconds, double fromHz, double toHz, double sweep,
              double decay, float gain);
    // Noise through a filter band, dying away by `decay` (seconds to fall 60 dB).
    void Hiss(Track& track, int64_t begin, double seconds, FilterMode mode, double hz, double q,
              double decay, float gain);

    Noise noise_;
};

}  // namespace synth
