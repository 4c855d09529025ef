#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/characters/CharacterControl.h"
#include "tests/support/ByRowName.h"
#include "tests/support/GameWorld.h"

namespace game::test {

using gametest::ByRowName;

// 100 frames a second: every delay of the hit tables is a whole number of frames, so the
// routines fire on the very frame the tables give.
inline constexpr double kFrame = 0.01;
// Physics steps at 1/60 s: a window opened in one frame meets a body in the first physics
// step after it, up to one step and one frame later.
inline constexpr double kContactLag = 1.0 / 60.0 + kFrame;

// A world like the runner's over the combos fixture, with clips for every sound; the trace
// reads "sound SwordSwing", the log "W [CharacterControl] ...".
class ArenaFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    ArenaFixture();

    // Loads the scene and runs its first frame, so that every character has started.
    void Load(const std::string& scene);
    // A frame's routines, contacts and lines happen at the game time the frame began with;
    // once it is done, Now() has moved on by the frame.
    double LastFrame() const { return Now() - kFrame; }
    // Runs frames until the one that begins at this game time has run.
    void RunThrough(double time);

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    CharacterControl& Hero() { return Character("Hero"); }
    CharacterControl& Target() { return Character("Target"); }
    int AnimInt(CharacterControl& c, std::string_view name);
    bool AnimBool(CharacterControl& c, std::string_view name);
};

}  // namespace game::test
