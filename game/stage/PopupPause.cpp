#include "game/stage/PopupPause.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/services/Peers.h"
#include "game/services/SceneNames.h"
#include "game/services/SoundType.h"
#include "game/services/TzSceneManager.h"
#include "game/services/TzSoundManager.h"
#include "game/stage/GameMain.h"
#include "game/stage/ScoreManager.h"

namespace game {

TV_COMPONENT(PopupPause) {
    t.Method("ClickResume", &PopupPause::ClickResume);
    t.Method("ClickMenu", &PopupPause::ClickMenu);
}

namespace {

void PlayButton() {
    if (TzSoundManager* sound = TzSoundManager::Instance.Get()) sound->PlaySound(SoundType::Button);
}

void ClearPauseFlag() {
    if (GameMain* stage = GameMain::Instance.Get()) stage->IsPopupPause = false;
}

}  // namespace

void PopupPause::OnEnable() {
    leaving_ = false;
}

void PopupPause::ClickResume() {
    PlayButton();
    world().SetTimeScale(1);
    gameObject().SetActive(false);
    ClearPauseFlag();
}

// Leaving mid-stage submits the run's score but does not store it: the stored score stays
// the one of the last stage clear. A second tap would submit it again and ask for the menu
// twice.
void PopupPause::ClickMenu() {
    if (leaving_) return;
    leaving_ = true;
    PlayButton();
    ClearPauseFlag();
    world().SetTimeScale(1);
    if (ScoreManager* score = Peers::Required(ScoreManager::Instance, "PopupPause", "ScoreManager",
                                              "the score is not submitted"))
        score->RecordCenter();
    if (TzSceneManager* scenes = Peers::Required(TzSceneManager::Instance, "PopupPause",
                                                 "TzSceneManager", "cannot return to the menu"))
        scenes->LoadScene(SceneNames::Menu, true, true);
    gameObject().SetActive(false);
}

}  // namespace game
