#include "game/cinematics/PopupFullVersion.h"

#include <string>

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cinematics/CinematicManager.h"
#include "game/platform/ServiceSettings.h"
#include "game/services/Peers.h"
#include "game/services/SoundType.h"
#include "game/services/TzSoundManager.h"

namespace game {

TV_COMPONENT(PopupFullVersion) {
    t.Method("ClickYes", &PopupFullVersion::ClickYes);
    t.Method("ClickNo", &PopupFullVersion::ClickNo);
}

namespace {

// Without a sound manager the click is silent and the button still does its work.
void PlayButton() {
    if (TzSoundManager* sound = TzSoundManager::Instance.Get()) sound->PlaySound(SoundType::Button);
}

}  // namespace

void PopupFullVersion::OnEnable() {
    answered_ = false;
}

bool PopupFullVersion::TakeAnswer() {
    if (answered_) return false;
    answered_ = true;
    return true;
}

// The banner that follows must not land on a popup still asking its question.
void PopupFullVersion::ContinueToClear() {
    gameObject().SetActive(false);
    if (CinematicManager* manager = Peers::Required(CinematicManager::Instance, "PopupFullVersion",
                                                    "CinematicManager", "no stage clear"))
        manager->Clear();
}

void PopupFullVersion::ClickYes() {
    if (!TakeAnswer()) return;
    PlayButton();
    auto* app = world().GetSystem<tv::AppInfo>();
    const std::string& page = ServiceSettings::Of(world()).storeGamePage;
    // The store opens outside the game; the clear goes on here whether or not it did.
    if (app && !page.empty()) app->OpenUrl(page);
    ContinueToClear();
}

void PopupFullVersion::ClickNo() {
    if (!TakeAnswer()) return;
    PlayButton();
    ContinueToClear();
}

}  // namespace game
