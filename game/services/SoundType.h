#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// Every sound effect of the game. The value is the index into the sound manager's clip list,
// so the order is part of the content and never changes.
enum class SoundType : int32_t {
    Button = 0,
    SwordSwing = 1,
    TorvaneSP1 = 2,
    TorvaneSP3 = 3,
    ZombieHit1 = 4,
    ZombieHit2 = 5,
    ZombieHit3 = 6,
    Kick1 = 7,
    Kick2 = 8,
    TorvaneHit = 9,
    TorvaneSP1Attack1_2 = 10,
    TorvaneSP1Attack3 = 11,
    TorvaneSP2Attack = 12,
    FootStep = 13,
    Bomb = 14,
    SlashHit = 15,
    GetPotion = 16,
};

inline void DescribeEnum(tv::EnumBuilder& e, SoundType*) {
    e.Values({"Button", "SwordSwing", "TorvaneSP1", "TorvaneSP3", "ZombieHit1", "ZombieHit2",
              "ZombieHit3", "Kick1", "Kick2", "TorvaneHit", "TorvaneSP1Attack1_2",
              "TorvaneSP1Attack3", "TorvaneSP2Attack", "FootStep", "Bomb", "SlashHit",
              "GetPotion"});
}

}  // namespace game
