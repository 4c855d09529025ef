#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

using ::testing::Contains;

struct TraceLine {
    double time = 0;
    std::string event;  // with its arguments
};

std::optional<TraceLine> First(const std::vector<std::string>& lines, const std::string& event) {
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, event) == 0)
            return TraceLine{std::strtod(line.c_str(), nullptr), event};
    }
    return std::nullopt;
}

// From the real boot scene: the menu music starts with the game, and the menu comes up after
// one second of boot screen and one second of covering.
TEST(BootFlow, TheMenuMusicStartsAtOnceAndTheMenuComesUpAtTwoSeconds) {
    tv::TempFolder scratch;
    std::string error;
    ASSERT_TRUE(scratch.Create("torvane-boot-", error)) << error;
    const auto tracePath = scratch.path() / "run.trace";
    const auto logPath = scratch.path() / "run.log";

    const systest::BinaryResult run = systest::RunBinary(
        {"--headless", "--seconds", "4", "--trace", tracePath.string(), "--log", logPath.string()},
        scratch.path() / "home");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> trace = systest::ReadLines(tracePath);

    const std::optional<TraceLine> music = First(trace, "music Menu");
    ASSERT_TRUE(music) << "no \"music Menu\" in the trace";
    EXPECT_EQ(music->time, 0.0);

    const std::optional<TraceLine> menu = First(trace, "scene 01.Menu");
    ASSERT_TRUE(menu) << "no \"scene 01.Menu\" in the trace";
    // The boot controller's second begins with the first frame, at 0; the fade takes one more.
    EXPECT_EQ(menu->time, 2.0);

    std::vector<std::string> log;
    for (const std::string& line : systest::ReadLines(logPath))
        log.push_back(line.substr(line.find(' ') + 1));
    EXPECT_THAT(log, Contains("W >>> FadeIn"));
    EXPECT_THAT(log, Contains("W >>> FadeOut"));
}

}  // namespace
