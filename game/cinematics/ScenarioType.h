#pragma once

#include <cstdint>

#include "engine/core/EnumBuilder.h"

namespace game {

// The kinds of event a stage intro's script is made of. The numbers are stored in the stage
// scenes, so they never change.
enum class ScenarioType : int32_t {
    Move = 0,
    Text = 1,
    Action = 2,
    End = 3,
};

inline void DescribeEnum(tv::EnumBuilder& e, ScenarioType*) {
    e.Values({"Move", "Text", "Action", "End"});
}

}  // namespace game
