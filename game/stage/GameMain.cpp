/*
 * Sets up a stage, starts its play and moves its walkable area on as waves are cleared. Start
 * records the stage and sets the first area, then either starts play at once or leaves that to a
 * later Stage1End. Afterwards EnemyManager calls ShowArrow at each cleared step but the last: an
 * ordinary stage shows the arrow and waits for AddStep, while the last stage widens the area and
 * asks EnemyManager for the next wave itself. Missing objects and managers are mostly reported and
 * stepped over, so the remaining steps still run.
 */
#include "game/stage/GameMain.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/CharacterControl.h"
#include "game/platform/TzAdManager.h"
#include "game/services/BGMType.h"
#include "game/services/CommonFunc.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/services/SceneNames.h"
#include "game/services/TzSceneManager.h"
#include "game/services/TzSoundManager.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/ScoreManager.h"

namespace game {

TV_COMPONENT(GameMain) {
    t.Field("Torvane", &GameMain::Torvane);
    t.Field("TorvaneCinematic", &GameMain::TorvaneCinematic);
    t.Field("ZombieCinematic", &GameMain::ZombieCinematic);
    t.Field("GameUI", &GameMain::GameUI);
    t.Field("CameraMain", &GameMain::CameraMain);
    t.Field("GameOver", &GameMain::GameOver);
    t.Field("Arrow", &GameMain::Arrow);
    t.Field("StepArea", &GameMain::StepArea);
    t.Field("IsGameStart", &GameMain::IsGameStart);
    t.Field("StepAreaStart", &GameMain::StepAreaStart);
    t.Field("StepAreaEnd", &GameMain::StepAreaEnd);
    t.Field("currentStep", &GameMain::currentStep);
    t.Field("IsSetFogColor", &GameMain::IsSetFogColor);
    t.Field("FogColor", &GameMain::FogColor);
    t.Field("FogDensity", &GameMain::FogDensity);
    t.Field("IsLastStage", &GameMain::IsLastStage);
    t.Field("Stage", &GameMain::Stage);
    t.Field("IsPopupPause", &GameMain::IsPopupPause);
    t.Field("PopupPause", &GameMain::PopupPause);
    t.Method("AddStep", &GameMain::AddStep);
    t.Method("ShowArrow", &GameMain::ShowArrow);
    t.Method("HideArrow", &GameMain::HideArrow);
    t.Method("Stage1End", &GameMain::Stage1End);
    t.Method("ShowGameOver", &GameMain::ShowGameOver);
    t.Method("ClickMenu", &GameMain::ClickMenu);
}

void GameMain::Awake() {
    Instance = this;
    // The depth band goes back to its defaults here, so a value given through the setters before
    // Awake is lost.
    areaStartZ = kAreaStartZ;
    areaEndZ = kAreaEndZ;
}

void GameMain::Start() {
    RecordProgress();
    // The area must be set before Stage1End, which releases the first wave and hands control to
    // the hero.
    AddStep();
    if (IsGameStart) Stage1End();
    if (IsSetFogColor) ApplyFog();
    PlayStageMusic();
}

void GameMain::ReportMissing(const char* field) const {
    const std::string path = ObjectPath(gameObject());
    // The key joins the field and the object's path, so each missing field is reported once for
    // each object, not on every call.
    tv::Log::ErrorOnce("GameMain." + std::string(field) + ":" + path,
                       "[GameMain] " + path + ": " + field + " is not set");
}

// Progress is recorded when a stage starts, so that continuing from the menu comes back to
// the stage the player last reached, cleared or not.
void GameMain::RecordProgress() {
    if (CommonFunc* settings = Peers::Required(CommonFunc::Instance, "GameMain", "CommonFunc",
                                               "the stage is not recorded"))
        settings->SaveClearStage(Stage);
}

void GameMain::ApplyFog() {
    if (auto* render = world().GetSystem<tv::RenderSettings>())
        render->SetFog(FogColor, FogDensity);
    // The sky behind the far scenery takes the fog's colour, so that the fog has no seam.
    if (tv::Camera* camera = tv::Camera::Main(world()))
        camera->backgroundColour = FogColor;
    else
        tv::Log::ErrorOnce("GameMain:MainCamera",
                           "[GameMain] Not found the main camera: the sky keeps its colour");
}

void GameMain::PlayStageMusic() {
    // Ending is what remains for stage 10 and above: stage 9 takes the boss music and lower
    // numbers draw one of three tracks at random.
    BGMType music = BGMType::Ending;
    if (Stage == 9)
        music = BGMType::GameBoss;
    else if (Stage < 10)
        music = static_cast<BGMType>(world().random().Range(1, 4));  // Game1..Game3
    if (TzSoundManager* sound = Peers::Required(TzSoundManager::Instance, "GameMain",
                                                "TzSoundManager", "the stage has no music"))
        sound->SetBGM(music);
}

tv::Object* GameMain::Marker(int32_t index) const {
    // An index outside the list and an empty entry both give null, which the callers take as "keep
    // the present bound".
    if (index < 0 || index >= static_cast<int32_t>(StepArea.size())) return nullptr;
    return StepArea[static_cast<size_t>(index)].Get();
}

// Past the last marker only the counter grows: the hero may keep pushing right after the
// last wave while the stage clear runs.
void GameMain::AddStep() {
    const int32_t k = currentStep;
    if (IsLastStage)
        GrowArea(k);
    else
        SlideArea(k);
}

// The old right bound becomes the new left one: the hero cannot walk back into a cleared step.
void GameMain::SlideArea(int32_t k) {
    // From the default currentStep of 0, the call in Start sets the area between markers 0 and 1
    // and leaves currentStep at 1; the next call sets it between 1 and 2. The left marker is read
    // at the old index and the right one at the new, so k must be the value from before the
    // increment.
    if (tv::Object* left = Marker(k)) StepAreaStart = left;
    currentStep = k + 1;
    if (tv::Object* right = Marker(k + 1)) StepAreaEnd = right;
    HideArrow();
}

// The last stage is one open field that widens with each wave.
void GameMain::GrowArea(int32_t k) {
    // The left bound is marker 0 on every call while the right one moves on: 0 to 1, then 0 to 2.
    // The arrow is left alone because ShowArrow does not use it in this kind of stage.
    if (tv::Object* first = Marker(0)) StepAreaStart = first;
    currentStep = k + 1;
    if (tv::Object* right = Marker(k + 1)) StepAreaEnd = right;
}

void GameMain::ShowArrow() {
    tv::Log::Warning(">>> ShowArrow");
    if (!IsLastStage) {
        if (tv::Object* arrow = Arrow.Get())
            arrow->SetActive(true);
        else
            ReportMissing("Arrow");
        return;
    }
    // The area widens before the next wave is announced. Both counters go up together here, so
    // with default values currentStep stays one ahead of EnemyManager's, which starts at 0 when
    // this one is already 1.
    AddStep();
    if (EnemyManager* waves =
            Peers::Required(EnemyManager::Instance, "GameMain", "EnemyManager", "no next wave"))
        waves->AddStep();
}

void GameMain::HideArrow() {
    if (tv::Object* arrow = Arrow.Get())
        arrow->SetActive(false);
    else
        ReportMissing("Arrow");
}

// The order matters: the hero is activated before the interface, whose buttons forward to the
// hero's facade, and the camera starts following last. StartEnemyCreate sets the wave counter back
// to 0 and announces step 0, so a second call would announce the first wave again.
void GameMain::Stage1End() {
    if (tv::Object* hero = Torvane.Get())
        hero->SetActive(true);
    else
        ReportMissing("Torvane");
    // An unset intro model is passed over without a report, unlike the hero and the interface,
    // which play depends on.
    if (tv::Object* model = TorvaneCinematic.Get()) model->SetActive(false);
    if (tv::Object* ui = GameUI.Get())
        ui->SetActive(true);
    else
        ReportMissing("GameUI");
    if (EnemyManager* waves = Peers::Required(EnemyManager::Instance, "GameMain", "EnemyManager",
                                              "no wave is released"))
        waves->StartEnemyCreate();
    // Looked up again so that the waves are released even when the hero is missing; the missing
    // hero itself was already reported above.
    if (tv::Object* hero = Torvane.Get()) {
        if (CharacterControl* character = hero->GetComponent<CharacterControl>())
            character->ScenarioEnd();
        else
            ReportMissing("Torvane:CharacterControl");
    }
    if (CameraFollow* camera = CameraMain.Get())
        camera->SetEnabled(true);
    else
        ReportMissing("CameraMain");
}

void GameMain::ShowGameOver() {
    if (TzAdManager* ads = Peers::Required(TzAdManager::Instance, "GameMain", "TzAdManager",
                                           "no video at the game over"))
        ads->ShowVideoAd();
    if (tv::Object* panel = GameOver.Get())
        panel->SetActive(true);
    else
        ReportMissing("GameOver");
    if (ScoreManager* score = Peers::Required(ScoreManager::Instance, "GameMain", "ScoreManager",
                                              "the score is not submitted"))
        score->RecordCenter();
    // The routine waits kMenuDelay, 2 seconds, before loading the menu, which leaves the game-over
    // panel on screen for that time.
    StartRoutine(DelayMoveMenu());
}

tv::Routine GameMain::DelayMoveMenu() {
    co_await tv::Wait(kMenuDelay);
    if (TzSceneManager* scenes = Peers::Required(TzSceneManager::Instance, "GameMain",
                                                 "TzSceneManager", "cannot return to the menu"))
        scenes->LoadScene(SceneNames::Menu, true, true);
}

void GameMain::ClickMenu() {
    if (TzSoundManager* sound = TzSoundManager::Instance.Get()) sound->PlaySound(SoundType::Button);
    // Time stays stopped until one of the popup's buttons sets the scale back to 1. PopupPause
    // also clears IsPopupPause, so the flag and the time scale have to be changed together.
    world().SetTimeScale(0);
    if (tv::Object* popup = PopupPause.Get())
        popup->SetActive(true);
    else
        ReportMissing("PopupPause");
    IsPopupPause = true;
}

}  // namespace game
