#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"
#include "game/characters/CharacterControl.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

// Names each case of a table after its row's `name`.
struct ByRowName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& row) const {
        return row.param.name;
    }
};

// A world like the runner's over the stage fixture: the boot scene's services first, then the
// scene under test. Every clip the sound manager knows exists (short), the store is in memory,
// and the log and the trace are kept with the game time of each line ("sound Button",
// "W >>> ShowArrow").
class StageFixture : public ::testing::Test {
protected:
    struct Line {
        double time;
        std::string text;
    };

    void SetUp() override;
    void TearDown() override;

    // Boots, then loads `scene` without running a frame: fields may still be changed before
    // the stage's Start.
    void Open(const std::string& scene);
    void Frames(int n);
    void RunFor(double seconds);
    double Now() const { return world.time().time(); }

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    GameMain& Stage() { return *GameMain::Instance; }
    EnemyManager& Waves() { return *EnemyManager::Instance; }
    tv::PersistentStore& Store();
    // Every zombie in play: alive, not the hero, not lying in wait.
    std::vector<CharacterControl*> LiveZombies() const;
    // Kills through the energy, as a blow would: the death routine does the rest.
    static void Kill(CharacterControl& zombie);

    std::vector<std::string> Traced(std::string_view kind) const;
    bool Logged(std::string_view text) const;
    double FirstTraced(std::string_view text) const;

    tv::TempFolder clips;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/stage"};
    tv::World world;
    std::vector<Line> trace;
    std::vector<Line> log;

private:
    tv::LogLevel savedLevel = tv::LogLevel::Info;
};

}  // namespace game::test
