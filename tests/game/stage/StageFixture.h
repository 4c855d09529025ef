#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/characters/CharacterControl.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "tests/support/ByRowName.h"
#include "tests/support/GameWorld.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

using gametest::ByRowName;

// A world like the runner's over the stage fixture: the boot scene's services first, then the
// scene under test. Every clip the sound manager knows exists (short), the store is in memory,
// and the lines read "sound Button", "W >>> ShowArrow".
class StageFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    StageFixture();

    // Boots, then loads `scene` without running a frame: fields may still be changed before
    // the stage's Start.
    void Open(const std::string& scene);

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    GameMain& Stage() { return *GameMain::Instance; }
    EnemyManager& Waves() { return *EnemyManager::Instance; }
    // Every zombie in play: alive, not the hero, not lying in wait.
    std::vector<CharacterControl*> LiveZombies() const;
    // Kills through the energy, as a blow would: the death routine does the rest.
    static void Kill(CharacterControl& zombie);

    std::vector<std::string> Traced(std::string_view kind) const;
    bool Logged(std::string_view text) const;
    double FirstTraced(std::string_view text) const;
};

}  // namespace game::test
