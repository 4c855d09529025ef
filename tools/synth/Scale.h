#pragma once

#include <array>
#include <cstddef>

namespace synth {

// A seven-note scale from a root (a MIDI number). Melodies are written in its degrees, so a
// tune keeps its shape whatever key its song is in.
class Scale {
public:
    static Scale Major(int root);
    static Scale Minor(int root);
    // Minor with a lowered second: the dark, uneasy colour of the boss fight.
    static Scale Phrygian(int root);

    // Degree 0 is the root, 7 the root an octave up; negative degrees go below.
    int Note(int degree) const;

private:
    Scale(int root, std::array<int, 7> steps) : root_(root), steps_(steps) {}

    int root_;
    std::array<int, 7> steps_;
};

}  // namespace synth
