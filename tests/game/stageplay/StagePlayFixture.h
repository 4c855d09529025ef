#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/characters/CharacterControl.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "tests/support/GameWorld.h"

namespace stageplay {

inline constexpr double kFrame = 1.0 / 60.0;

// A world like the runner's over the stageplay fixture: the boot scene's services, then a
// stage, with a simulated wall clock that moves with every frame (paused frames too) and the
// store in memory. The player acts only as a player can: presses on the on-screen buttons and
// the stick, both through the input layer.
class StagePlayFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    StagePlayFixture();

    // Boots, lets `prepare` set up the save as an earlier stage would have left it, and loads
    // `scene` without running a frame, as the runner's --scene does. What was traced and
    // logged until then is forgotten.
    void Open(const std::string& scene, const std::function<void()>& prepare = {});
    void Frames(int n = 1);
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& done, double timeout);
    // The game time of the frame that has just run.
    double LastFrame() const { return lastFrame; }

    tv::Input& Input();
    void Press(const std::string& button);
    void Stick(float horizontal);

    // One frame of a player who swings at any zombie standing in his sword's reach (at most
    // one press every 0.3 s, never while `holdFire` says so), otherwise walks right when the
    // step is clear and waits for the wave when it is not.
    void PlayFrame(const std::function<bool()>& holdFire = {});
    bool PlayUntil(const std::function<bool()>& done, double timeout,
                   const std::function<bool()>& holdFire = {});

    tv::Object& Object(std::string_view path);
    bool Shown(std::string_view path);
    game::CharacterControl& Hero();
    game::GameMain& Stage() { return *game::GameMain::Instance; }
    game::EnemyManager& Waves() { return *game::EnemyManager::Instance; }
    // The zombies in play: alive, active and not lying in wait.
    std::vector<game::CharacterControl*> LiveZombies() const;
    bool ZombieInReach() const;

    // The trace without the engine's own clip and animation lines: what the game said.
    std::vector<std::string> GameTraced() const;
    double FirstTraced(std::string_view text) const;
    double FirstLogged(std::string_view text) const;

    tv::SimulatedClock* clock = nullptr;

private:
    double lastFrame = 0;
    double lastSwing = -1;
};

}  // namespace stageplay
