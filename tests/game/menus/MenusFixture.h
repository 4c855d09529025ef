/*
 * Runs the menus content in a world of its own, one 1/60 s step at a time, and records what it
 * logs and traces, so that a test can press buttons and compare the lines that follow. SetUp adds
 * the services that Press and store() fetch from the world, so it has to succeed before a scene is
 * loaded. Log and trace lines pile up until Forget empties both lists, which is how a test keeps
 * the lines of loading out of its comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/audio/WavWriter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/StoreSystem.h"

namespace menustest {

constexpr double kFrame = 1.0 / 60.0;

// A world like the runner's over the menus fixture content, with the clips the sound manager
// is asked for. Log lines are kept as "<level letter> <message>", trace lines without their
// time ("scene 11.Stage1", "sound Button").
class MenusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(clips.Create("tv-menus", error)) << error;
        // Each clip is shorter than a frame, so that the small effect pool is free again at
        // every press.
        for (const char* clip :
             {"Button", "FootStep", "SwordSwing", "Menu", "Game1", "Game2", "Game3", "Ending"})
            ASSERT_TRUE(tv::WavWriter::WriteTone(
                (clips.path() / (std::string(clip) + ".wav")).string(), 0.01, 440.0, 8000, &error))
                << error;
        tv::Log::ResetOnce();
        // The level belongs to the static log and outlives this fixture, so it is kept for
        // TearDown to put back.
        savedLevel = tv::Log::Level();
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            // The first two words of the line give way to the level letter: a warning "a b text"
            // is kept as "W text".
            log.push_back(std::string(1, tv::Log::LevelLetter(level)) + " " +
                          std::string(AfterWords(line, 2)));
        });
        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.clipFolder = clips.path();
        settings.scenes = &content;
        settings.deviceLanguage = "English";
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        world.trace().SetCapture(
            [this](std::string_view line) { trace.emplace_back(AfterWords(line, 1)); });
    }
    void TearDown() override {
        // The log is static while the capture holds this fixture; left in place, it would write
        // into a list that is gone by the next test.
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
    // Rounds to the nearest whole frame, so 3.1 s is 186 steps and 0.005 s is none.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // A tap on the named button in the next frame, as the runner's `press` gives it.
    void Press(const std::string& button) {
        world.GetSystem<tv::Input>()->QueuePress(button);
        world.Step(kFrame);
    }
    void Forget() {
        log.clear();
        trace.clear();
    }

    tv::Object& Object(std::string_view path) {
        // With true the search also reaches inactive objects, which Shown needs to answer for a
        // hidden panel.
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
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
    tv::PersistentStore& store() { return world.GetSystem<tv::StoreSystem>()->store(); }

    std::vector<std::string> Lines(std::string_view prefix) const { return Matching(log, prefix); }
    std::vector<std::string> Traced(std::string_view prefix) const {
        return Matching(trace, prefix);
    }

    tv::TempFolder clips;
    // Declared before the world because the settings give its services a pointer to it: members
    // are destroyed in reverse order, so the world goes first.
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/menus"};
    tv::World world;
    std::vector<std::string> log;
    std::vector<std::string> trace;

private:
    // Keeps the recorded order, so a result can be compared as a sequence; an empty prefix matches
    // every line.
    static std::vector<std::string> Matching(const std::vector<std::string>& lines,
                                             std::string_view prefix) {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }
    // Each single space ends a word: "0.50 sound Button" less one word is "sound Button". A line
    // with too few spaces comes back whole. The result is a view into the line, so both captures
    // copy it at once.
    static std::string_view AfterWords(std::string_view line, int words) {
        size_t at = 0;
        for (int i = 0; i < words && at != std::string_view::npos; ++i) {
            at = line.find(' ', at);
            if (at != std::string_view::npos) ++at;
        }
        return at == std::string_view::npos ? line : line.substr(at);
    }

    tv::LogLevel savedLevel = tv::LogLevel::Info;
};

}  // namespace menustest
