#pragma once

#include <span>
#include <string_view>

#include "game/autoplay/StageView.h"

namespace game {

// The combos the loading tips teach, and the sword's and the kick's own chains, as the bot
// plays them: each a row of taps, each tap waiting for the hit it has to fall into ("each
// during the previous hit"). The hero's chain tables decide what a tap does; the book only
// knows when a finger should come down.
class ComboBook {
public:
    // The dash button with the stick at rest is the backward dodge; the bot lets go of the
    // stick for it.
    enum class Tap { Sword, Kick, Dodge };

    // What the hero must be playing for the tap to land where the combo wants it.
    enum class Cue {
        Free,         // nothing: the tap that opens the combo
        Sword1,       // sword hit 1
        Sword2,       // sword hit 2
        Sword3,       // sword hit 3
        KickInSword,  // kick 1 while the sword chain is still on: the tap turns into SP2
        Kick1,        // kick 1
        DodgeQueued,  // a dodge waits for the sword hit to end: the tap turns into SP1
        Sp1Hit1,
        Sp1Hit2,
        Sp2Hit1,
        Sp2Hit2,
    };

    struct Step {
        Tap tap;
        Cue cue;
    };

    struct Combo {
        std::string_view name;  // as the tip writes it (A sword, K kick, D dash)
        std::span<const Step> steps;
        bool heavy;    // ends in the SP2 chain: the most damage, on the wide volume, and long
        bool forward;  // a kick inside the sword chain carries him forward
        bool fades;    // a dodge inside it takes him back out of reach
    };

    static std::span<const Combo> All();
    // The one the tip writes so; null for a name no tip has.
    static const Combo* Named(std::string_view name);
    static bool Ready(Cue cue, const StageView::Hero& hero);
};

}  // namespace game
