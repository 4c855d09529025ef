/*
 * Turns the main menu's button presses into scene changes, popups, store pages and a change of
 * language. Presses that leave the menu first claim leaving_ through BeginLeaving, so the first
 * one wins and later ones do nothing; the other buttons can be pressed again and again. A new game
 * and continue clear the kept score and energy before they ask for the next scene. The sound,
 * score, scene and leaderboard managers are looked up at the moment of use, and each lookup allows
 * for a missing one.
 */
#include "game/menus/SceneMenu.h"

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"
#include "game/characters/CharacterControl.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/platform/ServiceSettings.h"
#include "game/services/BGMType.h"
#include "game/services/CommonFunc.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/services/SceneNames.h"
#include "game/services/SoundType.h"
#include "game/services/TzSceneManager.h"
#include "game/services/TzSoundManager.h"
#include "game/stage/ScoreManager.h"

namespace game {

TV_COMPONENT(SceneMenu) {
    t.Field("ShowCinematicText", &SceneMenu::ShowCinematicText);
    t.Field("Torvane", &SceneMenu::Torvane);
    t.Field("PopupNewGame", &SceneMenu::PopupNewGame);
    // This is the field holding the panel object, not the PopupSetting component class of the same
    // name.
    t.Field("PopupSetting", &SceneMenu::PopupSetting);
    t.Method("ClickPlay", &SceneMenu::ClickPlay);
    t.Method("NewGamePlay", &SceneMenu::NewGamePlay);
    t.Method("ClickContinue", &SceneMenu::ClickContinue);
    t.Method("ClickPlayTest", &SceneMenu::ClickPlayTest);
    t.Method("ClickScore", &SceneMenu::ClickScore);
    t.Method("ClickFullVersion", &SceneMenu::ClickFullVersion);
    t.Method("ClickMoreGames", &SceneMenu::ClickMoreGames);
    t.Method("ClickCredit", &SceneMenu::ClickCredit);
    t.Method("ClickLang", &SceneMenu::ClickLang);
    t.Method("ShowPopupNewGame", &SceneMenu::ShowPopupNewGame);
    t.Method("PopupYes", &SceneMenu::PopupYes);
    t.Method("PopupNo", &SceneMenu::PopupNo);
    t.Method("ClickPopupSetting", &SceneMenu::ClickPopupSetting);
    t.Method("LoadCheckShowCinematic", &SceneMenu::LoadCheckShowCinematic);
    t.Method("SaveShowCinematic", &SceneMenu::SaveShowCinematic);
}

namespace {

TzSoundManager* Sound() {
    return Peers::Required(TzSoundManager::Instance, "SceneMenu", "TzSoundManager",
                           "no menu sounds or music");
}

void PlayButton() {
    if (TzSoundManager* sound = Sound()) sound->PlaySound(SoundType::Button);
}

tv::PersistentStore* StoreOf(const tv::World& world) {
    return Peers::Store(world, "SceneMenu:store", "[SceneMenu] no persistent store");
}

}  // namespace

void SceneMenu::Start() {
    // Puts time back to normal speed, whatever scale was set before the menu came up.
    world().SetTimeScale(1);
    LoadCheckShowCinematic();
    if (TzSoundManager* sound = Sound()) sound->SetBGM(BGMType::Menu);
    // Only the player's character keeps energy; any other would let it outlive a new game.
    if (const CharacterControl* hero = Torvane.Get(); hero && !hero->IsPlayer)
        tv::Log::Warning(
            "[SceneMenu] {}: Torvane is not the player: the kept energy is never reset",
            ObjectPath(gameObject()));
}

bool SceneMenu::BeginLeaving() {
    if (leaving_) return false;
    // Nothing in this class sets the flag back to false: it lasts as long as this component, and a
    // newly made menu starts with its own false.
    leaving_ = true;
    return true;
}

// A new game and continue both start from a zero score and the hero's full energy.
void SceneMenu::ClearCarriedProgress() {
    if (ScoreManager* score = Peers::Required(ScoreManager::Instance, "SceneMenu", "ScoreManager",
                                              "the kept score is not reset")) {
        // The zero is set before the save; in the other order the old score would be the one
        // written.
        score->score = 0;
        score->SaveScore();
    }
    // Handled apart from the score: a missing score manager does not keep the energy from being
    // reset, nor a missing hero the score.
    if (CharacterControl* hero = Torvane.Get()) {
        hero->ResetEnegy();
    } else {
        const std::string path = ObjectPath(gameObject());
        tv::Log::ErrorOnce("SceneMenu.Torvane:" + path,
                           "[SceneMenu] " + path + ": Torvane is not set: the kept energy stays");
    }
}

void SceneMenu::LoadScene(const char* name, bool useFade, bool showTip) {
    if (TzSceneManager* scenes = TzSceneManager::Instance.Get())
        scenes->LoadScene(name, useFade, showTip);
    else
        tv::Log::Error("[SceneMenu] Not found TzSceneManager: {} is not loaded", name);
}

void SceneMenu::ClickPlay() {
    NewGamePlay();
}

void SceneMenu::NewGamePlay() {
    // ClickPlay and PopupYes both end here, so pressing one after the other still starts a single
    // new game.
    if (!BeginLeaving()) return;
    ClearCarriedProgress();
    // The music stops before the click sounds: the opening brings its own.
    if (TzSoundManager* sound = Sound()) sound->StopBGM();
    PlayButton();
    LoadScene(SceneNames::CinematicStart, true, false);
}

void SceneMenu::ClickContinue() {
    // The guard stands before the click sound, so a repeated press is silent as well as without
    // effect.
    if (!BeginLeaving()) return;
    PlayButton();
    ClearCarriedProgress();
    // Always the first stage, whatever the clear-stage record says.
    LoadScene(SceneNames::Stage1, true, true);
}

void SceneMenu::ClickPlayTest() {
    // Unlike continue, this loads the same stage without a click sound and without
    // ClearCarriedProgress, so the kept score and energy are left as they are.
    if (!BeginLeaving()) return;
    LoadScene(SceneNames::Stage1, true, true);
}

void SceneMenu::ClickScore() {
    // Does not claim leaving_: the menu stays usable, and a later press on play or continue still
    // works.
    PlayButton();
    if (GooglePlayServiceManager* board =
            Peers::Required(GooglePlayServiceManager::Instance, "SceneMenu",
                            "GooglePlayServiceManager", "no leaderboard"))
        board->ShowLeaderboard();
}

// The text in which is also the tail of the log key, so the game page and the developer page are
// each reported once, on their own. A missing AppInfo and an empty address give the same message.
void SceneMenu::OpenStorePage(const std::string& address, const char* which) {
    auto* app = world().GetSystem<tv::AppInfo>();
    if (!app || address.empty()) {
        tv::Log::ErrorOnce(std::string("SceneMenu:") + which,
                           std::string("[SceneMenu] no address for the store's ") + which);
        return;
    }
    app->OpenUrl(address);
}

void SceneMenu::ClickFullVersion() {
    PlayButton();
    OpenStorePage(ServiceSettings::Of(world()).storeGamePage, "game page");
}

void SceneMenu::ClickMoreGames() {
    PlayButton();
    OpenStorePage(ServiceSettings::Of(world()).storeDeveloperPage, "developer page");
}

void SceneMenu::ClickCredit() {
    if (!BeginLeaving()) return;
    PlayButton();
    LoadScene(SceneNames::Credit, true, false);
}

// The language is passed on as it comes; this class keeps no list of languages to compare it with.
void SceneMenu::ClickLang(const std::string& lang) {
    PlayButton();
    if (CommonFunc* settings = Peers::Required(CommonFunc::Instance, "SceneMenu", "CommonFunc",
                                               "the language is not changed"))
        settings->EventChangeLang(lang);
}

// Shared by both popups. The field name and the object's path form the log key, so each unset
// field is reported once per menu object. Showing one popup does not hide the other.
void SceneMenu::ShowPopup(const tv::Ref<tv::Object>& popup, const char* field, bool show) const {
    if (tv::Object* panel = popup.Get()) {
        panel->SetActive(show);
        return;
    }
    const std::string path = ObjectPath(gameObject());
    tv::Log::ErrorOnce("SceneMenu." + std::string(field) + ":" + path,
                       "[SceneMenu] " + path + ": " + field + " is not set");
}

void SceneMenu::ShowPopupNewGame() {
    ShowPopup(PopupNewGame, "PopupNewGame", true);
}

void SceneMenu::PopupYes() {
    // The popup is not hidden here; the click sound and the scene change come from NewGamePlay.
    NewGamePlay();
}

void SceneMenu::PopupNo() {
    ShowPopup(PopupNewGame, "PopupNewGame", false);
}

void SceneMenu::ClickPopupSetting() {
    PlayButton();
    ShowPopup(PopupSetting, "PopupSetting", true);
}

void SceneMenu::LoadCheckShowCinematic() {
    tv::PersistentStore* store = StoreOf(world());
    // Only the presence of the key counts, not its value: a stored 0 would read as true just like
    // the 1 that SaveShowCinematic writes. Without a store the answer is false.
    isShowCinematic = store && store->HasKey(ShowCinematicText);
}

void SceneMenu::SaveShowCinematic() {
    // isShowCinematic is not touched here; it follows the store only when LoadCheckShowCinematic
    // runs again.
    if (tv::PersistentStore* store = StoreOf(world())) store->SetInt(ShowCinematicText, 1);
}

}  // namespace game
