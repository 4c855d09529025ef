#include "game/services/TzSceneManager.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/FadeInOut.h"
#include "game/services/Peers.h"

namespace game {

TV_COMPONENT(TzSceneManager) {
    t.Method("LoadBeforeScene", &TzSceneManager::LoadBeforeScene);
}

namespace {

constexpr float kFadeSeconds = 1.0f;
// With a tip the screen stays covered a second longer, so that the tip can be read.
constexpr double kWaitWithTip = 2.0;
constexpr double kWait = 1.0;

// The overlay that covers this change, or null (and an error) when the running scenes
// brought none: the change then goes ahead uncovered rather than not at all.
FadeInOut* Overlay() {
    return Peers::Required(FadeInOut::Instance, "TzSceneManager.overlay",
                           "[TzSceneManager] no FadeInOut overlay: the scene changes uncovered");
}

}  // namespace

void TzSceneManager::Awake() {
    if (!Instance) {
        Instance = this;
        gameObject().DontDestroyOnLoad();
        return;
    }
    // A scene that can be started by itself may carry its own copy; the running manager,
    // with its stack, stays. The copy's object goes at once, before anything on it runs.
    if (Instance.Get() != this) world().DestroyNow(&gameObject());
}

void TzSceneManager::LoadScene(std::string name, bool useFade, bool showTip) {
    if (!NowSceneName.empty()) sceneName.push_back(NowSceneName);
    if (useFade)
        if (FadeInOut* fade = Overlay()) fade->FadeIn(kFadeSeconds, showTip);
    StartRoutine(LoadSceneDelay(name, useFade, showTip));
    NowSceneName = std::move(name);
}

tv::Routine TzSceneManager::LoadSceneDelay(std::string name, bool useFade, bool showTip) {
    co_await tv::Wait(useFade && showTip ? kWaitWithTip : kWait);
    world().LoadScene(name);
    // In the same step as the request, while the old scene still stands: the overlay starts
    // to uncover as the new scene comes up under it.
    if (useFade)
        if (FadeInOut* fade = Overlay()) fade->FadeOut(kFadeSeconds);
}

void TzSceneManager::LoadBeforeScene() {
    StartRoutine(LoadBeforeSceneDealy());
}

tv::Routine TzSceneManager::LoadBeforeSceneDealy() {
    co_await tv::NextFrame();
    if (sceneName.empty()) {
        tv::Log::Error("[TzSceneManager] LoadBeforeScene - empty beforeSceneName");
        co_return;
    }
    std::string before = std::move(sceneName.back());
    sceneName.pop_back();
    world().LoadScene(before);
    NowSceneName = std::move(before);
}

}  // namespace game
