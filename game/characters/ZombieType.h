#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// The kind of a zombie: what a kill is worth, and whether it flinches (a tank does not).
enum class ZombieType : int32_t {
    None = 0,
    Normal = 1,
    Middle = 2,
    Solider = 3,
    Infected = 4,
    Police = 5,
    Tank = 6,
    Hulk = 7,
};

inline void DescribeEnum(tv::EnumBuilder& e, ZombieType*) {
    e.Values({"None", "Normal", "Middle", "Solider", "Infected", "Police", "Tank", "Hulk"});
}

}  // namespace game
