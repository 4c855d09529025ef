#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitCollider.h"
#include "tests/support/GameWorld.h"

namespace herotest {

constexpr double kDt = 1.0 / 60.0;

// A world like the runner's over the hero fixtures ("Field": the hero alone in the first
// step area; "Duel": the hero and a zombie face to face). Store in memory; the log keeps
// warnings and errors.
class HeroFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    HeroFixture() : GameWorld(WorldOptions()) {}

    tv::Input& Input() { return *world.GetSystem<tv::Input>(); }
    void Stick(float h, float v) { Input().SetScriptAxes({h, v}); }

    tv::Object* Find(std::string_view name) { return world.Find(name, true); }
    game::CharacterControl& Fighter(std::string_view name) {
        tv::Object* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<game::CharacterControl>();
    }
    game::CharacterControl& Hero() { return Fighter("Torvane"); }
    game::CharacterControl& Zombie() { return Fighter("Zombie"); }
    static game::HitCollider& HitBox(game::CharacterControl& c) { return *c.HitCollierControl; }
    static tv::Animator& Anim(game::CharacterControl& c) { return *c.animatorModel; }

    // Trace events of one kind ("sound" gives the names of the sounds played), from `since`.
    std::vector<std::string> Events(std::string_view kind, double since = -1) const {
        std::vector<std::string> out;
        const std::string prefix = std::string(kind) + " ";
        for (const Line& l : trace)
            if (l.time >= since && l.text.starts_with(prefix))
                out.push_back(l.text.substr(prefix.size()));
        return out;
    }
    std::vector<double> TimesOf(std::string_view text) const {
        std::vector<double> out;
        for (const Line& l : trace)
            if (l.text == text) out.push_back(l.time);
        return out;
    }

private:
    static Options WorldOptions() {
        Options o;
        o.folder = "hero";
        o.frame = kDt;
        return o;
    }
};

}  // namespace herotest
