#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/TempFolder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"

namespace gametest {

// A world like the runner's over one folder of tests/fixtures/game, built the way the runner
// builds its own (tv::EngineServices::Add), store in memory unless a data folder is given.
// The log and the trace are captured for the world's life, each line with the game time of
// the frame that wrote it. Game test fixtures derive from it (next to ::testing::Test where
// they are one) or hold one.
class GameWorld {
public:
    struct Clip {
        std::string name;  // played as "<name>", read from <name>.wav
        double seconds;
    };

    struct Options {
        std::string folder;  // under tests/fixtures/game
        double frame = 1.0 / 60.0;
        // Unset keeps the level the test binary runs at (warnings and errors).
        std::optional<tv::LogLevel> logLevel;
        // Written fresh into a folder of their own; none leaves the world without clips.
        std::vector<Clip> clips;
        std::filesystem::path dataFolder;
        std::string version;
        std::string deviceLanguage;
    };

    struct Line {
        double time;
        tv::LogLevel level;  // log lines only
        // Without the time stamp: "W [CharacterControl] ..." in the log, "sound Button" in
        // the trace.
        std::string text;
        // A log line's text without its level letter: "[CharacterControl] ...".
        std::string_view message() const;
    };

    explicit GameWorld(const Options& options);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    static std::filesystem::path FixtureFolder(std::string_view folder);
    // One clip for every value of a reflected enum, named after the value.
    template <class E>
    static std::vector<Clip> ClipsFor(double seconds) {
        std::vector<Clip> out;
        for (const tv::EnumValue& e : tv::TypeOf<E>().enumValues)
            out.push_back({e.name, seconds});
        return out;
    }

    void Load(const std::string& scene);
    void Frames(int n = 1);
    // As many whole frames as come closest to `s`.
    void Seconds(double s);
    double Now() const { return world.time().time(); }
    double Frame() const { return frame_; }
    void Forget();

    tv::PersistentStore& Store();
    // Live objects of this name, inactive ones too.
    size_t CountNamed(std::string_view name) const;

    // Texts of the lines that start with `prefix`, in order.
    std::vector<std::string> LogMatching(std::string_view prefix = {}) const;
    std::vector<std::string> TraceMatching(std::string_view prefix = {}) const;
    // Log messages (without the level letter) written at this level.
    std::vector<std::string> Messages(tv::LogLevel level) const;

    // The lines outlive the world, whose last trace lines still reach them.
    std::vector<Line> log;
    std::vector<Line> trace;
    tv::TempFolder clips;
    tv::ContentLibrary content;
    tv::World world;

private:
    void WriteClips(const Options& options);
    static std::vector<std::string> Matching(const std::vector<Line>& lines,
                                             std::string_view prefix);

    double frame_;
    tv::LogLevel savedLevel_;
};

}  // namespace gametest
