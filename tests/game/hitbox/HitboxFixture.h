#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/TempFolder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A world like the runner's over the hitbox fixture, with the log and the trace captured
// together with the game time at which each line was written.
class HitboxFixture : public ::testing::Test {
protected:
    struct Line {
        double time;
        std::string text;  // "I [HitCollider] ...", "sound SwordSwing"
    };

    void SetUp() override;
    void TearDown() override;

    // Loads the scene and runs its first frame, so that every character has started.
    void Load(const std::string& scene);
    void RunFor(double seconds);
    double Now() const { return world.time().time(); }

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    tv::Object* Instantiate(const std::string& templateName);
    // Copies made at run time: objects of this name that do not sit under "Effects".
    std::vector<tv::Object*> Spawned(std::string_view name) const;
    // Lines written since `from`, those starting with `prefix` only.
    static std::vector<std::string> Since(const std::vector<Line>& lines, double from,
                                          std::string_view prefix = {});

    tv::TempFolder clips;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/hitbox"};
    tv::World world;
    std::vector<Line> trace;
    std::vector<Line> log;
    tv::LogLevel savedLevel = tv::LogLevel::Warning;
};

}  // namespace game::test
