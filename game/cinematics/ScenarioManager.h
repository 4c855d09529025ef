#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/cinematics/ScenarioData.h"

namespace game {

class CharacterControl;

// Plays a stage's intro: walks, speech, strikes, and at the end the stage title and the first
// wave. There is no clock of its own: before the first frame every entry of the script gets a
// routine that waits the entry's own start time, so entries overlap freely and the list
// order delays nothing. A script has one end; should it have more, each shows its title and
// hands its hero back, but only the first releases the wave.
class ScenarioManager : public tv::Component {
public:
    // Shown while the intro plays, hidden by its end.
    std::vector<tv::Ref<tv::Object>> Background;
    // The speech box; the first text in it or its children shows the speech.
    tv::Ref<tv::Object> TextBox;
    tv::Ref<tv::Object> StageBox;
    tv::Ref<tv::Text> StageBoxText;
    std::vector<ScenarioData> Data;
    // Only the end entries play: the title and the first wave, without the show before them.
    bool isSkip = false;

    void Start() override;

    // Each takes its entry by value: the script in the scene may change while they wait.
    tv::Routine UpdateMove(ScenarioData entry);
    tv::Routine UpdateText(ScenarioData entry);
    tv::Routine UpdateAction(ScenarioData entry);
    tv::Routine UpdateEnd(ScenarioData entry);

private:
    void StartEntry(const ScenarioData& entry);
    void ShowBackground(bool show) const;
    // The entry's character, or null after an error naming the entry.
    CharacterControl* CharacterOf(const ScenarioData& entry) const;
    void ReportMissing(const char* field) const;
    void ReleaseFirstWave(const ScenarioData& entry);

    bool waveReleased = false;
};

}  // namespace game
