#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// Hero or zombie, as far as the hit sound is concerned.
enum class CharacterType : int32_t {
    Jombie = 0,
    Player = 1,
};

inline void DescribeEnum(tv::EnumBuilder& e, CharacterType*) {
    e.Values({"Jombie", "Player"});
}

}  // namespace game
