/*
 * Holds the combos as constant tables and tells from the hero's state whether a step's tap may
 * fall now. It keeps no progress: FightBrain picks a combo, remembers the step it is at, and asks
 * Ready about that step's cue until it holds or patience runs out. The combos are views of static
 * arrays, so a pointer to one stays good for the whole run.
 */
#include "game/autoplay/ComboBook.h"

#include <array>

namespace game {

namespace {

using Tap = ComboBook::Tap;
using Cue = ComboBook::Cue;
using Step = ComboBook::Step;

// Each step pairs a tap with the hit it waits for, which is the one the tap before it started: the
// second tap waits for sword hit 1, the fourth for hit 3.
constexpr std::array<Step, 4> kSwordChain = {{{Tap::Sword, Cue::Free},
                                              {Tap::Sword, Cue::Sword1},
                                              {Tap::Sword, Cue::Sword2},
                                              {Tap::Sword, Cue::Sword3}}};
constexpr std::array<Step, 2> kKickChain = {{{Tap::Kick, Cue::Free}, {Tap::Kick, Cue::Kick1}}};
constexpr std::array<Step, 3> kSwordKickKick = {
    {{Tap::Sword, Cue::Free}, {Tap::Kick, Cue::Sword1}, {Tap::Kick, Cue::Kick1}}};
constexpr std::array<Step, 5> kSwordKickSp2 = {{{Tap::Sword, Cue::Free},
                                                {Tap::Kick, Cue::Sword1},
                                                {Tap::Sword, Cue::KickInSword},
                                                {Tap::Sword, Cue::Sp2Hit1},
                                                {Tap::Sword, Cue::Sp2Hit2}}};
constexpr std::array<Step, 6> kTwoSwordsKickSp2 = {{{Tap::Sword, Cue::Free},
                                                    {Tap::Sword, Cue::Sword1},
                                                    {Tap::Kick, Cue::Sword2},
                                                    {Tap::Sword, Cue::KickInSword},
                                                    {Tap::Sword, Cue::Sp2Hit1},
                                                    {Tap::Sword, Cue::Sp2Hit2}}};
// The dodge is tapped during sword hit 1 and queues, the next sword tap falls while it is queued
// and starts SP1, and the last two follow SP1's hits 1 and 2.
constexpr std::array<Step, 5> kSwordDodgeSp1 = {{{Tap::Sword, Cue::Free},
                                                 {Tap::Dodge, Cue::Sword1},
                                                 {Tap::Sword, Cue::DodgeQueued},
                                                 {Tap::Sword, Cue::Sp1Hit1},
                                                 {Tap::Sword, Cue::Sp1Hit2}}};
constexpr std::array<Step, 6> kTwoSwordsDodgeSp1 = {{{Tap::Sword, Cue::Free},
                                                     {Tap::Sword, Cue::Sword1},
                                                     {Tap::Dodge, Cue::Sword2},
                                                     {Tap::Sword, Cue::DodgeQueued},
                                                     {Tap::Sword, Cue::Sp1Hit1},
                                                     {Tap::Sword, Cue::Sp1Hit2}}};

// The flags are heavy, forward and fades, in that order. FightBrain compares some of these names
// letter for letter, falls back on the first entry, and opens with a kick or else a sword, so a
// combo must have steps and must not begin with a dodge.
constexpr std::array<ComboBook::Combo, 7> kCombos = {{
    // The sword button's and the kick button's own chains.
    {"A + A + A + A", kSwordChain, false, false, false},
    {"K + K", kKickChain, false, false, false},
    // The loading tips'.
    {"A + K + K", kSwordKickKick, false, true, false},
    {"A + K + A + A + A", kSwordKickSp2, true, true, false},
    {"A + A + K + A + A + A", kTwoSwordsKickSp2, true, true, false},
    {"A + D + A + A + A", kSwordDodgeSp1, false, false, true},
    {"A + A + D + A + A + A", kTwoSwordsDodgeSp1, false, false, true},
}};

}  // namespace

std::span<const ComboBook::Combo> ComboBook::All() {
    return kCombos;
}

// The match is exact, spaces included: "A+K+K" finds nothing.
const ComboBook::Combo* ComboBook::Named(std::string_view name) {
    for (const Combo& c : kCombos)
        if (c.name == name) return &c;
    return nullptr;
}

bool ComboBook::Ready(Cue cue, const StageView::Hero& h) {
    switch (cue) {
        case Cue::Free:
            return !h.busy && (h.motion == MotionType::Idle || h.motion == MotionType::Run);
        case Cue::Sword1:
            // A kick or a dodge already taken rules this cue out: sword 1 with kick 1 is no longer
            // Sword1 but KickInSword.
            return h.sword == 1 && h.kick == 0 && h.sp1 == 0 && h.sp2 == 0 && !h.dodgeQueued;
        case Cue::Sword2:
            return h.sword == 2 && h.kick == 0 && h.sp1 == 0 && h.sp2 == 0 && !h.dodgeQueued;
        case Cue::Sword3:
            return h.sword == 3;
        case Cue::KickInSword:
            return h.kick == 1 && h.sword >= 1 && h.sp2 == 0;
        case Cue::Kick1:
            // The sword count is left out on purpose of the cue's two uses: the second kick of K +
            // K, where no sword came before, and that of A + K + K.
            return h.kick == 1 && h.sp2 == 0;
        case Cue::DodgeQueued:
            // Once SP1 has begun, its own hit cues take over.
            return h.dodgeQueued && h.sp1 == 0;
        case Cue::Sp1Hit1:
            return h.sp1 == 1;
        case Cue::Sp1Hit2:
            return h.sp1 == 2;
        case Cue::Sp2Hit1:
            return h.sp2 == 1;
        case Cue::Sp2Hit2:
            return h.sp2 == 2;
    }
    // Every cue returns above, so this is reached only by a value outside the enum.
    return false;
}

}  // namespace game
