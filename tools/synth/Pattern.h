#pragma once

#include <string>
#include <string_view>

namespace synth {

// A part written as text, one character per sixteenth note: '.' is a rest, '-' holds the
// note before it, anything else is a note in the part's own alphabet (drum letters, chord
// tones, scale degrees). Spaces and '|' are ignored, so bars can be set apart:
// "K.h. S.h. K.hK S.h." is one bar of drums. A pattern repeats when the part is longer.
class Pattern {
public:
    explicit Pattern(std::string_view steps);

    int length() const { return static_cast<int>(steps_.size()); }
    // The character at a step, the pattern repeating past its end.
    char At(int step) const;
    // How many steps a note starting at `step` lasts: itself and the holds after it.
    int Held(int step) const;

private:
    std::string steps_;
};

}  // namespace synth
