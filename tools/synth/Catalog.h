#pragma once

#include <span>
#include <string_view>

#include "tools/synth/Track.h"

namespace synth {

// Every clip the game loads, under the name it is asked for by: first the sound manager's, one
// per sound effect and one per music piece in the order of their identifiers, then those the
// cut-scenes play on their own players.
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
