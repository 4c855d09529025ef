#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/services/PersistentKeys.h"

namespace game {

class CharacterControl;

// The controller of the main menu. Its operations are the menu's buttons: a new game (with
// the opening cut-scene), continue, a test-play shortcut, the leaderboard, the store pages,
// the credits, the four languages and the graphics popup. The menu scene holds the score
// manager and the hero whose kept score and energy a new game and continue clear.
class SceneMenu : public tv::Component {
public:
    // Whether the key named by ShowCinematicText exists; set by code only.
    bool isShowCinematic = false;
    std::string ShowCinematicText = PersistentKeys::ShowCinematic;
    // The hero of the menu scene, used only to clear the kept energy: it must be the player.
    tv::Ref<CharacterControl> Torvane;
    tv::Ref<tv::Object> PopupNewGame;
    tv::Ref<tv::Object> PopupSetting;

    void Start() override;

    void ClickPlay();
    void NewGamePlay();
    void ClickContinue();
    void ClickPlayTest();
    void ClickScore();
    void ClickFullVersion();
    void ClickMoreGames();
    void ClickCredit();
    void ClickLang(const std::string& lang);
    void ShowPopupNewGame();
    void PopupYes();
    void PopupNo();
    void ClickPopupSetting();
    void LoadCheckShowCinematic();
    void SaveShowCinematic();

private:
    // True the first time only: a menu leaves once, however many presses reach it during
    // the fade.
    bool BeginLeaving();
    void ClearCarriedProgress();
    void LoadScene(const char* name, bool useFade, bool showTip);
    void OpenStorePage(const std::string& address, const char* which);
    void ShowPopup(const tv::Ref<tv::Object>& popup, const char* field, bool show) const;

    bool leaving_ = false;
};

}  // namespace game
