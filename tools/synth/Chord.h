#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace synth {

// A chord written the way a musician would: "Am", "F", "G7", "Cmaj7", "Bdim", "Esus4", with
// an optional sharp or flat ("F#m", "Bb"). Its notes are MIDI numbers in the octave above
// middle C's, root first.
class Chord {
public:
    // Throws std::invalid_argument, naming the chord, for a name it cannot read: the song
    // tables are written by hand, and a typo must stop the build rather than play a wrong chord.
    static Chord Named(std::string_view name);

    int root() const { return root_; }
    int size() const { return count_; }
    // Tone `index` of the chord, climbing into higher octaves past its last tone: 0 is the
    // root, 1 the third, 2 the fifth, `size()` the root an octave up.
    int Tone(int index) const;

private:
    int root_ = 60;
    std::array<int, 4> intervals_{0, 4, 7, 0};
    int count_ = 3;
};

}  // namespace synth
