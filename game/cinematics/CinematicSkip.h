#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tv {
class Timeline;
}

namespace game {

// The skip button of a cut-scene. A press ends the cut-scene at once where its own end would
// have: its timeline stops, and the calls the scene lists for the skip run (the hand-over to
// the next scene, and what the rest of the timeline would have left behind it, such as music
// it stops). The button goes with the first press; a press once the cut-scene has handed
// over by itself (or its timeline has run out) is ignored, so that the next scene is asked
// for once.
class CinematicSkip : public tv::Component {
public:
    tv::Ref<tv::Timeline> CutScene;
    std::vector<tv::MethodBinding> OnSkip;
    tv::Ref<tv::Object> SkipButton;

    void Start() override;
    void Skip();

private:
    bool HandedOver() const;

    bool skipped_ = false;
    std::string sceneAtStart_;  // the scene change last asked for when the cut-scene began
};

}  // namespace game
