/*
 * Ends a running cut-scene early, once at most. Start notes the scene name held by the scene
 * manager, and Skip goes on only while that name is unchanged and the timeline, if set, still
 * plays.
 */
#include "game/cinematics/CinematicSkip.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timeline/Timeline.h"
#include "game/services/ObjectPath.h"
#include "game/services/TzSceneManager.h"

namespace game {

TV_COMPONENT(CinematicSkip) {
    t.Field("CutScene", &CinematicSkip::CutScene);
    t.Field("OnSkip", &CinematicSkip::OnSkip);
    t.Field("SkipButton", &CinematicSkip::SkipButton);
    t.Method("Skip", &CinematicSkip::Skip);
}

void CinematicSkip::Start() {
    if (const TzSceneManager* scenes = TzSceneManager::Instance.Get())
        sceneAtStart_ = scenes->NowSceneName;
}

bool CinematicSkip::HandedOver() const {
    const tv::Timeline* timeline = CutScene.Get();
    // Without a timeline the scene name alone decides; with no scene manager either, the answer is
    // false.
    if (timeline && !timeline->isPlaying()) return true;
    const TzSceneManager* scenes = TzSceneManager::Instance.Get();
    return scenes && scenes->NowSceneName != sceneAtStart_;
}

void CinematicSkip::Skip() {
    if (skipped_ || HandedOver()) return;
    tv::Timeline* timeline = CutScene.Get();
    // Set before the OnSkip calls run, so that one of them leading back to Skip changes nothing.
    skipped_ = true;
    if (tv::Object* button = SkipButton.Get()) button->SetActive(false);
    if (timeline) timeline->Stop();
    for (size_t i = 0; i < OnSkip.size(); ++i) {
        // A call that fails is logged with its index, and the ones after it still run.
        if (OnSkip[i].Invoke()) continue;
        const std::string path = ObjectPath(gameObject());
        tv::Log::ErrorOnce("CinematicSkip.OnSkip:" + path + ":" + std::to_string(i),
                           "[CinematicSkip] " + path + ": OnSkip " + std::to_string(i) +
                               " has no target left to call");
    }
}

}  // namespace game
