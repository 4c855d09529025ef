#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

struct TraceLine {
    double time = 0;
    std::string event;  // with its arguments
};

std::vector<TraceLine> Parse(const Strings& lines) {
    std::vector<TraceLine> out;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        out.push_back({std::strtod(line.c_str(), nullptr), line.substr(space + 1)});
    }
    return out;
}

std::optional<double> TimeOf(const std::vector<TraceLine>& trace, const std::string& event) {
    for (const TraceLine& line : trace)
        if (line.event == event) return line.time;
    return std::nullopt;
}

// The events of one moment that say what a press did to the kept run, the sounds and the
// music, in order.
Strings EffectsAt(const std::vector<TraceLine>& trace, double time) {
    Strings out;
    for (const TraceLine& line : trace) {
        if (line.time != time) continue;
        for (const char* prefix :
             {"store.set SaveScore", "store.set Enegy", "store.delete", "sound ", "music"})
            if (line.event.starts_with(prefix)) out.push_back(line.event);
    }
    return out;
}

// The real main menu, driven through the runner's `press` from the real boot scene, over a
// save with a run in progress. The scenes the menu leads to are the game's own when it has
// them, else empty stand-ins, so that the menu's side of the change can be timed.
class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch.Create("torvane-menu-", error)) << error;
        fs::copy(fs::path(TORVANE_SOURCE_DIR) / "content", Path("content"),
                 fs::copy_options::recursive);
        const fs::path standIns = fs::path(TORVANE_FIXTURES_DIR) / "game/menus/scenes";
        for (const char* scene : {"02.Cinematic_Start 1.json", "11.Stage1.json"})
            if (!fs::exists(Path("content/scenes") / scene))
                fs::copy_file(standIns / scene, Path("content/scenes") / scene);
        Prefs({"set", "SaveScore", "int", "300"});
        Prefs({"set", "Enegy", "int", "120"});
        Prefs({"set", "ClearStage", "int", "5"});
    }

    fs::path Path(const std::string& name) const { return scratch.path() / name; }
    systest::BinaryResult Prefs(Strings words) {
        words.insert(words.begin(), {"prefs", "--data-dir", Path("data").string()});
        return systest::RunBinary(words, Path("home"));
    }
    // A headless run of `seconds` with these input lines; its trace, parsed.
    std::vector<TraceLine> Play(const Strings& input, double seconds) {
        {
            std::ofstream script(Path("menu.input"));
            for (const std::string& line : input)
                script << line << "\n";
        }
        const systest::BinaryResult run =
            systest::RunBinary({"--headless", "--content", Path("content").string(), "--data-dir",
                                Path("data").string(), "--input", Path("menu.input").string(),
                                "--seconds", std::to_string(seconds), "--trace",
                                Path("run.trace").string(), "--log", Path("run.log").string()},
                               Path("home"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Parse(systest::ReadLines(Path("run.trace")));
    }
    // Whether the kept run was written again between the press and the scene change.
    static bool RunWrittenBetween(const std::vector<TraceLine>& trace, double from, double to) {
        for (const TraceLine& line : trace)
            if (line.time > from && line.time <= to &&
                (line.event.starts_with("store.set SaveScore") ||
                 line.event.starts_with("store.set Enegy") ||
                 line.event.starts_with("store.delete")))
                return true;
        return false;
    }

    tv::TempFolder scratch;
};

// The menu is up at 2 s; the question is asked at 3 s and answered at 3.5 s.
TEST_F(MenuFlow, ANewGameReachesTheOpeningOneSecondAfterThePress) {
    const auto trace = Play({"at 3 press ButtonNewGame", "at 3.5 press ButtonPopupYes"}, 5);
    EXPECT_THAT(EffectsAt(trace, 3.0), IsEmpty()) << "asking plays no click";
    EXPECT_THAT(EffectsAt(trace, 3.5),
                ElementsAre("store.set SaveScore int 0", "store.delete Enegy", "music-stop",
                            "sound Button"));
    const std::optional<double> opening = TimeOf(trace, "scene 02.Cinematic_Start 1");
    ASSERT_TRUE(opening) << "the opening never came up";
    EXPECT_EQ(*opening, 4.5);
    EXPECT_FALSE(RunWrittenBetween(trace, 3.5, *opening));
}

TEST_F(MenuFlow, ContinueReachesTheFirstStageTwoSecondsAfterThePress) {
    const auto trace = Play({"at 3 press ButtonContinue"}, 5.5);
    EXPECT_THAT(EffectsAt(trace, 3.0),
                ElementsAre("sound Button", "store.set SaveScore int 0", "store.delete Enegy"));
    const std::optional<double> stage = TimeOf(trace, "scene 11.Stage1");
    ASSERT_TRUE(stage) << "the first stage never came up";
    EXPECT_EQ(*stage, 5.0);
    EXPECT_FALSE(RunWrittenBetween(trace, 3.0, *stage));
}

// The player's graphics choice is applied as the menu comes up, before anything is pressed;
// a language button keeps its code in the save.
TEST_F(MenuFlow, TheMenuAppliesTheKeptQualityAndALanguageButtonKeepsItsCode) {
    Prefs({"set", "Graphics", "int", "0"});
    const auto trace = Play({"at 3 press ButtonLangKR"}, 3.5);
    const std::optional<double> menu = TimeOf(trace, "scene 01.Menu");
    const std::optional<double> quality = TimeOf(trace, "quality 1");
    ASSERT_TRUE(menu && quality);
    EXPECT_GE(*quality, *menu);
    EXPECT_LT(*quality, 2.1);
    EXPECT_EQ(TimeOf(trace, "store.set Language string KR"), 3.0);
    EXPECT_EQ(Prefs({"get", "Language"}).out, "Language\tstring\tKR\n");
}

}  // namespace
