// The whole game from outside: the built-in bot plays it from the boot scene to the credits,
// and a player who stands still loses the first stage and is sent back to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// The game's order of scenes from a new game to the credits.
const Strings kNewGameOrder = {
    "01.Menu",
    "02.Cinematic_Start 1",
    "11.Stage1",
    "11.Stage2",
    "11.Stage3",
    "02.Cinematic_Start 2",
    "11.Stage4",
    "11.Stage5",
    "11.Stage6",
    "11.Stage7",
    "11.Stage8",
    "02.Cinematic_Start 3",
    "02.Cinematic_Start 4",
    "11.Stage9",
    "11.Stage10",
    "11.StageEnding",
    "01.Credit",
};

std::string Event(const std::string& line) {
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string{} : line.substr(space + 1);
}

// The trace cut at its scene loads: one stretch for each scene, its events without times.
struct SceneStretch {
    std::string scene;
    Strings events;
};

std::vector<SceneStretch> ByScene(const Strings& trace) {
    std::vector<SceneStretch> out;
    for (const std::string& line : trace) {
        const std::string e = Event(line);
        if (e.starts_with("scene "))
            out.push_back({e.substr(6), {}});
        else if (!out.empty())
            out.back().events.push_back(e);
    }
    return out;
}

Strings Scenes(const std::vector<SceneStretch>& stretches) {
    Strings out;
    for (const SceneStretch& s : stretches)
        out.push_back(s.scene);
    return out;
}

// The number after `prefix` in the stretch's last event that starts with it.
std::optional<int> Last(const Strings& events, const std::string& prefix) {
    std::optional<int> value;
    for (const std::string& e : events)
        if (e.starts_with(prefix)) value = std::atoi(e.c_str() + prefix.size());
    return value;
}

std::optional<int> FirstOf(const Strings& events, const std::string& prefix) {
    for (const std::string& e : events)
        if (e.starts_with(prefix)) return std::atoi(e.c_str() + prefix.size());
    return std::nullopt;
}

Strings ErrorLines(const Strings& log) {
    Strings out;
    for (const std::string& line : log)
        if (Event(line).starts_with("E ")) out.push_back(line);
    return out;
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch.Create("torvane-playthrough-", error)) << error;
    }
    std::filesystem::path Path(const std::string& name) const { return scratch.path() / name; }

    // A headless run from the boot scene; its log and trace are kept under `name`.
    void Run(const std::string& name, Strings extra, unsigned wallSeconds) {
        Strings args = {"--headless",
                        "--device-language",
                        "English",
                        "--data-dir",
                        Path(name).string(),
                        "--log",
                        Path(name + ".log").string(),
                        "--trace",
                        Path(name + ".trace").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const systest::BinaryResult run = systest::RunBinary(args, Path("home"), {}, wallSeconds);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    Strings Log(const std::string& name) { return systest::ReadLines(Path(name + ".log")); }
    Strings Trace(const std::string& name) { return systest::ReadLines(Path(name + ".trace")); }

    tv::TempFolder scratch;
};

TEST_F(PlayThrough, TheBotPlaysFromTheBootSceneToTheCredits) {
    Run("bot", {"--autoplay", "--seed", "1", "--seconds", "2400"}, 900);
    const std::vector<SceneStretch> stretches = ByScene(Trace("bot"));
    Strings expected = {"00.Boot"};
    expected.insert(expected.end(), kNewGameOrder.begin(), kNewGameOrder.end());
    ASSERT_THAT(Scenes(stretches), ElementsAreArray(expected));
    EXPECT_THAT(ErrorLines(Log("bot")), IsEmpty());

    std::optional<int> keptEnegy;  // what the stage before left in the save
    int keptScore = 0;
    int stage = 0;
    for (const SceneStretch& s : stretches) {
        if (!s.scene.starts_with("11.Stage") || s.scene == "11.StageEnding") continue;
        ++stage;
        SCOPED_TRACE(s.scene);
        // Progress is recorded as the stage starts; the last one counts as the first again.
        EXPECT_EQ(FirstOf(s.events, "store.set ClearStage int "), stage == 10 ? 1 : stage);
        // The hero starts with what the last clear kept.
        const std::optional<int> start = FirstOf(s.events, "hero-energy ");
        ASSERT_TRUE(start) << "the hero took up no energy";
        if (keptEnegy) {
            EXPECT_EQ(*start, *keptEnegy);
        }
        // The clear keeps the energy and the score; the score only grows.
        keptEnegy = Last(s.events, "store.set Enegy int ");
        ASSERT_TRUE(keptEnegy) << "the stage was not cleared";
        EXPECT_GT(*keptEnegy, 0);
        const std::optional<int> score = Last(s.events, "store.set SaveScore int ");
        ASSERT_TRUE(score) << "the score was not stored";
        EXPECT_GT(*score, keptScore);
        keptScore = *score;
    }
    EXPECT_EQ(stage, 10);
}

TEST_F(PlayThrough, AHeroWhoStandsStillLosesTheFirstStageAndGoesBackToTheMenu) {
    {
        std::ofstream script(Path("still.input"));
        script << "at 2.5 press ButtonNewGame\n"
                  "at 3 press ButtonPopupYes\n";
    }
    Run("still", {"--input", Path("still.input").string(), "--seconds", "240"}, 120);
    const std::vector<SceneStretch> stretches = ByScene(Trace("still"));
    ASSERT_GE(stretches.size(), 5u);
    const Strings scenes = Scenes(stretches);
    const Strings first(scenes.begin(), scenes.begin() + 5);
    EXPECT_THAT(first, ElementsAreArray(
                           {"00.Boot", "01.Menu", "02.Cinematic_Start 1", "11.Stage1", "01.Menu"}));
    // The game over shows its advert; the stage was never cleared.
    const Strings& fight = stretches[3].events;
    EXPECT_THAT(fight, ::testing::Contains("ad-video rewardedVideo"));
    EXPECT_FALSE(Last(fight, "store.set SaveScore int "));
    EXPECT_THAT(ErrorLines(Log("still")), IsEmpty());
}

}  // namespace
