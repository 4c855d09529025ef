#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/characters/CharacterControl.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "tests/support/GameWorld.h"

namespace stages {

inline constexpr double kFrame = 1.0 / 60.0;

// How a stage begins.
enum class Intro {
    None,      // play starts at once
    EndEntry,  // the playable hero plays the intro; the scenario's end entry hands him back
    Timeline,  // a cut-scene hero plays it; the intro's timeline calls GameMain.Stage1End
};

// What the game's order asks of each stage scene.
struct StageRow {
    std::string name;  // of the test case
    int stage;
    std::string next;  // the scene its clear leads to
    Intro intro;
};

inline void PrintTo(const StageRow& row, std::ostream* out) {
    *out << row.name;
}

const std::vector<StageRow>& Stages();
std::string SceneOf(int stage);

// A world like the runner's over the game's own content: the boot scene's services, then a
// stage, with a simulated wall clock and the store in memory. The player acts only as a
// player can: the stick and presses on the on-screen buttons, through the input layer.
class StagesFixture : public gametest::GameWorld {
public:
    StagesFixture();

    // Boots and builds the stage before its first frame, as the runner's --scene does.
    void Open(int stage);
    tv::Input& Input();
    // The game time of the frame that has just run.
    double LastFrame() const { return lastFrame; }
    // Runs frames until `done` or until `seconds` of game time have gone by.
    bool RunUntil(double seconds, bool (*done)(StagesFixture&));
    void Frames(int n = 1);

    tv::Object* Object(std::string_view path);
    bool Shown(std::string_view path);
    game::GameMain& Stage() { return *game::GameMain::Instance; }
    game::EnemyManager& Waves() { return *game::EnemyManager::Instance; }
    game::CharacterControl& Hero();

    // Every component of this type in the world, on inactive objects too.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (const auto& o : world.objects())
            if (!o->destroyed())
                if (T* c = o->GetComponent<T>()) out.push_back(c);
        return out;
    }

private:
    double lastFrame = 0;
};

}  // namespace stages
