#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// What a combat character is doing. The numbers are stored in scene content (scripted
// actions name them), so they are fixed and not consecutive.
enum class MotionType : int32_t {
    Idle = 1,
    Run = 15,
    Action1 = 11,
    Action2 = 12,
    Action3 = 13,
    Action4 = 14,
    Die = 6,
    Damage = 5,
};

inline void DescribeEnum(tv::EnumBuilder& e, MotionType*) {
    e.Value("Idle", 1)
        .Value("Run", 15)
        .Value("Action1", 11)
        .Value("Action2", 12)
        .Value("Action3", 13)
        .Value("Action4", 14)
        .Value("Die", 6)
        .Value("Damage", 5);
}

}  // namespace game
