/*
 * Gives each field of an intro entry to the type description under the member's own name, so the
 * spelling here, TimeRunnig included, is the name it is known by.
 */
#include "game/cinematics/ScenarioData.h"

namespace game {

void ScenarioData::Describe(tv::StructBuilder<ScenarioData>& s) {
    s.Field("Model", &ScenarioData::Model);
    s.Field("Type", &ScenarioData::Type);
    s.Field("TimeStart", &ScenarioData::TimeStart);
    s.Field("TimeRunnig", &ScenarioData::TimeRunnig);
    s.Field("MovePosition", &ScenarioData::MovePosition);
    s.Field("Text", &ScenarioData::Text);
    s.Field("ActionType", &ScenarioData::ActionType);
}

}  // namespace game
