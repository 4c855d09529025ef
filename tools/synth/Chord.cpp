/*
 * Reads a chord name from left to right as a letter, an optional accidental and a suffix, and
 * keeps the result as a root note plus semitone steps. Tone() then turns any index, negative ones
 * included, into a note number.
 */
#include "tools/synth/Chord.h"

#include <stdexcept>
#include <string>

namespace synth {

namespace {

// Semitones above C, or -1 for anything but a capital A to G.
int Letter(char c) {
    switch (c) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

struct Quality {
    std::string_view suffix;
    // Slots past count are padding that Tone() never reads.
    std::array<int, 4> intervals;
    int count;
};

// Longest suffixes first, so that "m7" is not read as "m".
constexpr Quality kQualities[] = {
    {"maj7", {0, 4, 7, 11}, 4}, {"sus4", {0, 5, 7, 0}, 3}, {"dim", {0, 3, 6, 0}, 3},
    {"m7", {0, 3, 7, 10}, 4},   {"5", {0, 7, 0, 0}, 2},    {"7", {0, 4, 7, 10}, 4},
    {"m", {0, 3, 7, 0}, 3},     {"", {0, 4, 7, 0}, 3},
};

}  // namespace

Chord Chord::Named(std::string_view name) {
    const std::string whole(name);
    if (name.empty() || Letter(name[0]) < 0)
        throw std::invalid_argument("unknown chord \"" + whole + "\"");
    // 60 is middle C, so "Bb" gives 60 + 11 - 1 = 70.
    int root = 60 + Letter(name[0]);
    name.remove_prefix(1);
    if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
        root += name[0] == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    // The whole remainder must equal a suffix; an empty one matches the major triad.
    for (const Quality& q : kQualities) {
        if (name == q.suffix) {
            Chord chord;
            chord.root_ = root;
            chord.intervals_ = q.intervals;
            chord.count_ = q.count;
            return chord;
        }
    }
    throw std::invalid_argument("unknown chord \"" + whole + "\"");
}

int Chord::Tone(int index) const {
    int octave = index / count_;
    int within = index % count_;
    // Division truncates toward zero, so a negative remainder is moved into the octave below: for
    // "C", Tone(-1) is 60 - 12 + 7 = 55.
    if (within < 0) {
        within += count_;
        --octave;
    }
    return root_ + 12 * octave + intervals_[static_cast<size_t>(within)];
}

}  // namespace synth
