#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// Ends a cut-scene or a stage and hands over to the scene named in it. A cut-scene goes on
// directly; a stage goes through the store-page popup and then the stage clear, which stores
// the score, shows the banner and moves on.
class CinematicManager : public tv::Component {
public:
    static inline tv::Ref<CinematicManager> Instance;

    std::string SceneName;
    bool IsStageClear = false;
    // The stage-clear banner.
    tv::Ref<tv::Object> StageClear;
    // Fade and loading tip on the direct way only; the stage clear always has both.
    bool UseFade = true;
    bool UseTip = true;
    // The popup that offers the store page at a stage's end.
    tv::Ref<tv::Object> PopupFullVersion;

    static constexpr double kBannerDelay = 3.0;
    static constexpr double kSceneDelay = 2.0;

    void Awake() override;
    void Update() override;

    // Called by the enemy waves when a stage's last wave is dead, and free for a scene's own
    // timeline.
    void StartEnd();
    // Both popup buttons come here; each call runs one more stage clear.
    void Clear();
    tv::Routine ShowStageClear();

private:
    void LoadNext(bool useFade, bool showTip) const;
    void ReportMissing(std::string_view what) const;
};

}  // namespace game
