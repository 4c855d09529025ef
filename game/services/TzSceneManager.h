#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// Every change of scene goes through here: it covers the screen with the fade overlay when
// asked, waits, loads the scene and uncovers it again. It remembers the scenes it left, so a
// control can go back to the one before. One lives from the boot scene to the end of the run.
class TzSceneManager : public tv::Component {
public:
    static inline tv::Ref<TzSceneManager> Instance;

    // The scene most recently asked for; it changes when the change is asked for, not when
    // the scene has come up. Empty in the boot scene, which is never recorded.
    std::string NowSceneName;

    void Awake() override;

    void LoadScene(std::string name, bool useFade, bool showTip);
    tv::Routine LoadSceneDelay(std::string name, bool useFade, bool showTip);
    void LoadBeforeScene();
    tv::Routine LoadBeforeSceneDealy();

    // The scenes left, oldest first: the last one is where LoadBeforeScene goes back to.
    const std::vector<std::string>& sceneNames() const { return sceneName; }

private:
    // A stack: pushed on every change that leaves a recorded scene, popped by going back.
    std::vector<std::string> sceneName;
};

}  // namespace game
