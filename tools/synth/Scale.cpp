/*
 * Turns scale degrees into MIDI notes through a table of semitone steps above the root.
 */
#include "tools/synth/Scale.h"

namespace synth {

Scale Scale::Major(int root) {
    return Scale(root, {0, 2, 4, 5, 7, 9, 11});
}
Scale Scale::Minor(int root) {
    return Scale(root, {0, 2, 3, 5, 7, 8, 10});
}
Scale Scale::Phrygian(int root) {
    return Scale(root, {0, 1, 3, 5, 7, 8, 10});
}

int Scale::Note(int degree) const {
    int octave = degree / 7;
    int within = degree % 7;
    // Division truncates toward zero, so degree -1 becomes step 6 an octave down.
    if (within < 0) {
        within += 7;
        --octave;
    }
    return root_ + 12 * octave + steps_[static_cast<size_t>(within)];
}

}  // namespace synth
