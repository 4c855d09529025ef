#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/audio/WavWriter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/StoreSystem.h"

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
// the clips the sound manager is asked for. Log lines are kept with their level letter and
// trace lines without their time ("scene 11.Stage2", "play Button").
class ButtonsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(clips.Create("tv-buttons", error)) << error;
        for (const char* clip :
             {"Button", "Growl", "Menu", "Game1", "Game2", "Game3", "GameBoss", "Ending"})
            ASSERT_TRUE(tv::WavWriter::WriteTone(
                (clips.path() / (std::string(clip) + ".wav")).string(), 0.25, 440.0, 8000, &error))
                << error;
        // Each test sees the errors that are written once a run.
        tv::Log::ResetOnce();
        savedLevel = tv::Log::Level();
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            log.push_back(std::string(1, tv::Log::LevelLetter(level)) + " " +
                          std::string(AfterFirstWord(line, 2)));
        });
        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.clipFolder = clips.path();
        settings.scenes = &content;
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        auto owned = std::make_unique<ManualClock>();
        clock = owned.get();
        world.SetClock(std::move(owned));
        world.trace().SetCapture(
            [this](std::string_view line) { trace.emplace_back(AfterFirstWord(line, 1)); });
    }
    void TearDown() override {
        tv::Log::SetCapture(nullptr);
        tv::Log::SetLevel(savedLevel);
    }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // One frame that begins `ms` of wall-clock time after the one before.
    void FrameAfter(double ms) {
        clock->AddMillis(ms);
        world.Step(kFrame);
    }
    void Press(const std::string& button) {
        world.GetSystem<tv::Input>()->QueuePress(button);
        world.Step(kFrame);
    }
    void Forget() {
        log.clear();
        trace.clear();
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
    tv::PersistentStore& store() { return world.GetSystem<tv::StoreSystem>()->store(); }

    std::vector<std::string> Lines(std::string_view prefix) const { return Matching(log, prefix); }
    std::vector<std::string> Traced(std::string_view prefix) const {
        return Matching(trace, prefix);
    }

    tv::TempFolder clips;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/buttons"};
    tv::World world;
    ManualClock* clock = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> trace;

private:
    static std::vector<std::string> Matching(const std::vector<std::string>& lines,
                                             std::string_view prefix) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }
    // Drops the time stamp (and, for the log, the level letter, put back in front above).
    static std::string_view AfterFirstWord(std::string_view line, int words) {
        size_t at = 0;
        for (int i = 0; i < words && at != std::string_view::npos; ++i) {
            at = line.find(' ', at);
            if (at != std::string_view::npos) ++at;
        }
        return at == std::string_view::npos ? line : line.substr(at);
    }

    tv::LogLevel savedLevel = tv::LogLevel::Info;
};

}  // namespace buttonstest
