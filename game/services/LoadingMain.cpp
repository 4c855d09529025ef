/*
 * Waits once for WaitingTime after starting, then asks the scene manager to load the menu.
 */
#include "game/services/LoadingMain.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "game/services/SceneNames.h"
#include "game/services/TzSceneManager.h"

namespace game {

TV_COMPONENT(LoadingMain) {
    t.Field("WaitingTime", &LoadingMain::WaitingTime);
}

void LoadingMain::Start() {
    StartRoutine(WaitNextScene());
}

tv::Routine LoadingMain::WaitNextScene() {
    co_await tv::Wait(WaitingTime);
    // Looked up after the wait, not in Start, so a manager that takes its Instance during the wait
    // is still found.
    TzSceneManager* manager = TzSceneManager::Instance.Get();
    if (!manager) {
        tv::Log::Error("[LoadingMain] no TzSceneManager in the boot scene: the menu cannot open");
        co_return;
    }
    manager->LoadScene(SceneNames::Menu, true, false);
}

}  // namespace game
