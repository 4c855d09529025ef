#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// The music pieces. The value is the index into the sound manager's music list; Init only
// marks that nothing has been chosen yet.
enum class BGMType : int32_t {
    Init = -1,
    Menu = 0,
    Game1 = 1,
    Game2 = 2,
    Game3 = 3,
    Game4 = 4,
    GameBoss = 5,
    Ending = 6,
};

inline void DescribeEnum(tv::EnumBuilder& e, BGMType*) {
    e.Value("Init", -1);
    e.Values({"Menu", "Game1", "Game2", "Game3", "Game4", "GameBoss", "Ending"});
}

}  // namespace game
