#include "tools/synth/Pattern.h"

namespace synth {

Pattern::Pattern(std::string_view steps) {
    for (char c : steps)
        if (c != ' ' && c != '|') steps_.push_back(c);
    if (steps_.empty()) steps_.push_back('.');
}

char Pattern::At(int step) const {
    const int n = length();
    return steps_[static_cast<size_t>(((step % n) + n) % n)];
}

int Pattern::Held(int step) const {
    int held = 1;
    // Never longer than the pattern itself, even when it is all holds.
    while (held < length() && At(step + held) == '-')
        ++held;
    return held;
}

}  // namespace synth
