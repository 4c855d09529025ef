// `--autoplay` through the runner: the game's player goes in when the game has one, and a game
// without one is told so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/TempFolder.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "tests/support/FileLines.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using testsupport::ReadLines;

// The logged text includes the level letter, so a case also fixes whether the line is information
// or a warning.
struct Case {
    const char* name;
    bool gameHasPlayer;
    const char* logged;
};

class AutoplayRun : public ::testing::TestWithParam<Case> {};

// Runs the whole application without a window for 30 frames, then judges it by its exit code, by
// how often the install hook was called and by the log file it wrote.
TEST_P(AutoplayRun, InstallsTheGamesPlayerOrSaysThereIsNone) {
    tv::TempFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Create("torvane-autoplay-", error)) << error;
    tv::AppConfig config;
    config.bootScene = "00.Boot";
    config.title = "Torvane";
    config.version = "0.0.1";
    config.contentFolder = std::string(TORVANE_FIXTURES_DIR) + "/game/stageplay";
    int installed = 0;
    // Without a player the hook stays empty, and the run must still end with exit code 0.
    if (GetParam().gameHasPlayer)
        config.installAutoplay = [&](tv::World& world) {
            // Counted through a reference to the local above, which outlives the run even though
            // the config holding this hook is moved into the application.
            ++installed;
            game::AutoPlayer::Install(world);
        };
    const std::string log = (folder.path() / "run.log").string();
    tv::Application app(std::move(config));
    std::ostringstream out, err;
    ASSERT_EQ(app.Run({"--headless", "--autoplay", "--scene", "11.Stage1", "--frames", "30",
                       "--log", log, "--device-language", "English"},
                      out, err),
              0)
        << err.str();
    EXPECT_EQ(installed, GetParam().gameHasPlayer ? 1 : 0);
    const std::vector<std::string> lines = ReadLines(log);
    EXPECT_THAT(lines, Contains(HasSubstr(GetParam().logged)));
    // One line when it starts, nothing a frame.
    int mentions = 0;
    // Counts lines, not occurrences. The start line itself holds the name, so one is expected with
    // a player; the warning for a game without one does not hold it, so there the count is zero.
    for (const std::string& l : lines)
        mentions += l.find("AutoPlayer") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, GetParam().gameHasPlayer ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, AutoplayRun,
    ::testing::Values(Case{"WithAPlayer", true, "I [AutoPlayer] playing"},
                      Case{"WithoutOne", false, "W [App] --autoplay: this build has no bot yet"}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
