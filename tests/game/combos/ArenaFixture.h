#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"

namespace game::test {

// 100 frames a second: every delay of the hit tables is a whole number of frames, so the
// routines fire on the very frame the tables give.
inline constexpr double kFrame = 0.01;
// Physics steps at 1/60 s: a window opened in one frame meets a body in the first physics
// step after it, up to one step and one frame later.
inline constexpr double kContactLag = 1.0 / 60.0 + kFrame;

// Names each case of a table after its row's `name`.
struct ByRowName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& row) const {
        return row.param.name;
    }
};

// A world like the runner's over the combos fixture: clips for every sound, the trace and the
// log captured with the game time at which each line was written.
class ArenaFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene and runs its first frame, so that every character has started.
    void Load(const std::string& scene);
    void Frames(int n);
    // A frame's routines, contacts and lines happen at the game time the frame began with;
    // once it is done, Now() has moved on by the frame.
    double Now() const { return world.time().time(); }
    double LastFrame() const { return Now() - kFrame; }
    // Runs frames until the one that begins at this game time has run.
    void RunThrough(double time);

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    CharacterControl& Hero() { return Character("Hero"); }
    CharacterControl& Target() { return Character("Target"); }
    int AnimInt(CharacterControl& c, std::string_view name);
    bool AnimBool(CharacterControl& c, std::string_view name);

    struct Line {
        double time;
        std::string text;
    };

    tv::TempFolder clips;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/combos"};
    tv::World world;
    tv::LogLevel savedLevel = tv::LogLevel::Warning;
    std::vector<Line> trace;  // "sound SwordSwing"
    std::vector<Line> log;    // "W [CharacterControl] ..."
};

}  // namespace game::test
