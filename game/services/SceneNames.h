#pragma once

#include <string>

namespace game {

// The scenes the game opens by name. The names of the scenes a cut-scene controller moves on
// to are typed into that controller in its scene, and the boot scene is the runner's choice.
struct SceneNames {
    static constexpr const char* Menu = "01.Menu";
    static constexpr const char* Credit = "01.Credit";
    static constexpr const char* CinematicStart = "02.Cinematic_Start 1";
    static constexpr const char* StagePrefix = "11.Stage";
    static constexpr const char* Stage1 = "11.Stage1";
    static constexpr const char* StageEnding = "11.StageEnding";

    // "11.Stage" followed by the stage number: continuing after clearing stage 0 gives
    // "11.Stage1".
    static std::string Stage(int number) { return StagePrefix + std::to_string(number); }
};

}  // namespace game
