#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/characters/MotionType.h"
#include "game/cinematics/ScenarioType.h"

namespace game {

// One timed event of a stage intro, typed into the scene. Each kind reads only its own
// fields: a walk its model, time and destination; a speech its times and text; an attack its
// model and attack; the end its model, times and the stage title.
struct ScenarioData {
    // The character the event acts on; a speech does not read it.
    tv::Ref<tv::Object> Model;
    ScenarioType Type = ScenarioType::Move;
    // Seconds of game time from the intro's start to the event.
    float TimeStart = 0;
    // How long the walk, the speech or the stage title lasts.
    float TimeRunnig = 0;
    // Where a walk ends, in the coordinates of the model's parent.
    tv::Vec3 MovePosition{0, 0, 0};
    // The speech, or the stage title of the end.
    std::string Text;
    MotionType ActionType = MotionType::Idle;

    static void Describe(tv::StructBuilder<ScenarioData>& s);
};

}  // namespace game
