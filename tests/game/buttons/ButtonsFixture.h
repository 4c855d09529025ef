#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/GameWorld.h"

namespace buttonstest {

constexpr double kFrame = 1.0 / 60.0;

// A wall clock that only moves when the test moves it, so that a recharge can be measured to
// the millisecond and a suspended or reset device clock can be played out.
class ManualClock final : public tv::WallClock {
public:
    int64_t NowMicros() const override { return now; }
    void AddMillis(double ms) { now += static_cast<int64_t>(ms * 1000.0); }
    int64_t now = 1767225600LL * 1000000LL;
};

// A world like the runner's over the buttons fixture content, with a manual wall clock and
// the clips the sound manager is asked for. Lines read "scene 11.Stage2", "play Button",
// "E [TorvaneMain] ...".
class ButtonsFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    ButtonsFixture() : GameWorld(WorldOptions()) {
        auto owned = std::make_unique<ManualClock>();
        clock = owned.get();
        world.SetClock(std::move(owned));
    }

    // One frame that begins `ms` of wall-clock time after the one before.
    void FrameAfter(double ms) {
        clock->AddMillis(ms);
        Frames(1);
    }
    void Press(const std::string& button) {
        world.GetSystem<tv::Input>()->QueuePress(button);
        Frames(1);
    }

    tv::Object& Object(std::string_view path) {
        tv::Object* o = world.Find(path, true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* c = Object(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    ManualClock* clock = nullptr;

private:
    static Options WorldOptions() {
        Options o;
        o.folder = "buttons";
        o.frame = kFrame;
        o.logLevel = tv::LogLevel::Debug;  // the recharge's line a frame is read too
        for (const char* clip :
             {"Button", "Growl", "Menu", "Game1", "Game2", "Game3", "GameBoss", "Ending"})
            o.clips.push_back({clip, 0.25});
        return o;
    }
};

}  // namespace buttonstest
