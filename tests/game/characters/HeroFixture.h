#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/StoreSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitCollider.h"

namespace herotest {

constexpr double kDt = 1.0 / 60.0;

inline std::filesystem::path FixtureFolder() {
    return std::filesystem::path(TORVANE_FIXTURES_DIR) / "game" / "hero";
}

// One line of the trace or the log, with the game time at which it was written.
struct Line {
    double time;
    std::string text;
};

// A world like the runner's over the hero fixtures ("Field": the hero alone in the first
// step area; "Duel": the hero and a zombie face to face). Store in memory; the log (warnings
// and errors) and the trace are captured with the game time of the frame that wrote them.
class HeroFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tv::Log::SetCapture([this](tv::LogLevel, std::string_view line) {
            log.push_back({world->time().time(), std::string(AfterWords(line, 2))});
        });
        world->trace().SetCapture([this](std::string_view line) {
            trace.push_back({world->time().time(), std::string(AfterWords(line, 1))});
        });
        tv::EngineServices::Settings settings;
        settings.contentFolder = FixtureFolder();
        settings.scenes = &content;
        std::string error;
        ASSERT_TRUE(tv::EngineServices::Add(*world, settings, error)) << error;
    }
    void TearDown() override {
        world.reset();
        tv::Log::SetCapture(nullptr);
    }

    static std::string_view AfterWords(std::string_view line, int words) {
        size_t at = 0;
        for (int i = 0; i < words && at != std::string_view::npos; ++i) {
            at = line.find(' ', at);
            if (at != std::string_view::npos) ++at;
        }
        return at == std::string_view::npos ? line : line.substr(at);
    }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow(scene, &error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(kDt);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }
    double Now() const { return world->time().time(); }

    tv::PersistentStore& Store() { return world->GetSystem<tv::StoreSystem>()->store(); }
    tv::Input& Input() { return *world->GetSystem<tv::Input>(); }
    void Stick(float h, float v) { Input().SetScriptAxes({h, v}); }

    tv::Object* Find(std::string_view name) { return world->Find(name, true); }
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
            if (l.time >= since && l.text.rfind(prefix, 0) == 0)
                out.push_back(l.text.substr(prefix.size()));
        return out;
    }
    std::vector<double> TimesOf(std::string_view text) const {
        std::vector<double> out;
        for (const Line& l : trace)
            if (l.text == text) out.push_back(l.time);
        return out;
    }
    bool Logged(std::string_view text) const {
        return std::any_of(log.begin(), log.end(), [&](const Line& l) { return l.text == text; });
    }
    size_t CountNamed(std::string_view name) const {
        return static_cast<size_t>(
            std::count_if(world->objects().begin(), world->objects().end(),
                          [name](const auto& o) { return !o->destroyed() && o->name() == name; }));
    }

    tv::ContentLibrary content{FixtureFolder()};
    std::unique_ptr<tv::World> world = std::make_unique<tv::World>();
    std::vector<Line> log;
    std::vector<Line> trace;
};

}  // namespace herotest
