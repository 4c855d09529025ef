/*
 * Takes the game from a cut-scene or stage to the scene in SceneName. StartEnd loads it directly
 * or, for a stage, opens the popup and leaves the rest to a later call of Clear. Clear starts the
 * ShowStageClear routine, which deals with the score and the banner before it loads the scene.
 * Other objects reach the component through the static Instance set in Awake.
 */
#include "game/cinematics/CinematicManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/services/SceneNames.h"
#include "game/services/TzSceneManager.h"
#include "game/stage/ScoreManager.h"

namespace game {

TV_COMPONENT(CinematicManager) {
    t.Field("SceneName", &CinematicManager::SceneName);
    t.Field("IsStageClear", &CinematicManager::IsStageClear);
    t.Field("StageClear", &CinematicManager::StageClear);
    t.Field("UseFade", &CinematicManager::UseFade);
    t.Field("UseTip", &CinematicManager::UseTip);
    t.Field("PopupFullVersion", &CinematicManager::PopupFullVersion);
    t.Method("StartEnd", &CinematicManager::StartEnd);
    t.Method("Clear", &CinematicManager::Clear);
}

void CinematicManager::Awake() {
    Instance = this;
}

void CinematicManager::Update() {
    // The testers' jump to the stage clear, in any scene that ends through this component.
    const auto* input = world().GetSystem<tv::Input>();
    if (input && input->GetKeyDown(tv::Key::C)) StartRoutine(ShowStageClear());
}

void CinematicManager::ReportMissing(std::string_view what) const {
    const std::string path = ObjectPath(gameObject());
    const std::string name(what);
    // The key joins the field and the object's path, so each missing field is reported once for
    // each object path.
    tv::Log::ErrorOnce("CinematicManager." + name + ":" + path,
                       "[CinematicManager] " + path + ": " + name + " is not set");
}

void CinematicManager::LoadNext(bool useFade, bool showTip) const {
    TzSceneManager* scenes = Peers::Required(TzSceneManager::Instance, "CinematicManager",
                                             "TzSceneManager", "cannot load " + SceneName);
    if (!scenes) return;
    scenes->LoadScene(SceneName, useFade, showTip);
}

void CinematicManager::StartEnd() {
    if (!IsStageClear) {
        LoadNext(UseFade, UseTip);
        return;
    }
    // Nothing is loaded on this path; the stage moves on when Clear is called.
    if (tv::Object* popup = PopupFullVersion.Get())
        popup->SetActive(true);
    else
        ReportMissing("PopupFullVersion");
}

void CinematicManager::Clear() {
    StartRoutine(ShowStageClear());
}

tv::Routine CinematicManager::ShowStageClear() {
    if (ScoreManager* score = Peers::Required(ScoreManager::Instance, "CinematicManager",
                                              "ScoreManager", "the score is not stored")) {
        // The score is stored before the first wait, so it depends neither on the banner nor on
        // the load.
        score->SaveScore();
        // The last stage before the ending hands the run's score to the leaderboard.
        if (SceneName == SceneNames::StageEnding) score->RecordCenter();
    }
    // The banner comes 3 s after the start and the load 2 s after that, at 5 s. A missing banner
    // is reported but does not hold up the load.
    co_await tv::Wait(kBannerDelay);
    if (tv::Object* banner = StageClear.Get())
        banner->SetActive(true);
    else
        ReportMissing("StageClear");
    co_await tv::Wait(kSceneDelay);
    LoadNext(true, true);
}

}  // namespace game
