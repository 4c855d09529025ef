#pragma once

#include <span>
#include <string_view>

#include "tools/synth/Track.h"

namespace synth {

// Every clip the game loads, under the name its sound manager asks for: one per sound
// effect and one per music piece, in the order of their identifiers.
class Catalog {
public:
    struct Entry {
        std::string_view name;
        Track (*make)(int rate);
        bool music;
    };

    static std::span<const Entry> Clips();
};

}  // namespace synth
