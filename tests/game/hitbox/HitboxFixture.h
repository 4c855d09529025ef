#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/characters/CharacterControl.h"
#include "tests/support/GameWorld.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A world like the runner's over the hitbox fixture, with a short clip for every sound; the
// log reads "I [HitCollider] ...", the trace "sound SwordSwing".
class HitboxFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    HitboxFixture();

    // Loads the scene and runs its first frame, so that every character has started.
    void Load(const std::string& scene);
    void RunFor(double seconds);

    tv::Object& Object(std::string_view path);
    CharacterControl& Character(std::string_view path);
    tv::Object* Instantiate(const std::string& templateName);
    // Copies made at run time: objects of this name that do not sit under "Effects".
    std::vector<tv::Object*> Spawned(std::string_view name) const;
    // Lines written since `from`, those starting with `prefix` only.
    static std::vector<std::string> Since(const std::vector<Line>& lines, double from,
                                          std::string_view prefix = {});
};

}  // namespace game::test
