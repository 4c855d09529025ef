#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

using ::testing::EndsWith;

// The game as a player or the README starts it, from its own boot scene, with no display: in
// a window of SDL's offscreen driver, and headless with the screenshot drawn off screen.
TEST(Screenshot, TheGameShootsItsOwnFramesWithAndWithoutAWindow) {
    tv::TempFolder scratch;
    std::string error;
    ASSERT_TRUE(scratch.Create("torvane-shot-", error)) << error;
    struct Case {
        const char* kind;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
    };
    const Case cases[] = {
        {"window", {}, {{"SDL_VIDEODRIVER", "offscreen"}}},
        {"headless", {"--headless"}, {}},
    };
    for (const Case& c : cases) {
        const std::string shot = (scratch.path() / c.kind / "shot.png").string();
        std::vector<std::string> args = {"--screenshot", shot,         "--screenshot-at",
                                         "0.5",          "--fixed-dt", "0.05"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const systest::BinaryResult r = systest::RunBinary(args, scratch.path() / "home", c.env);
        ASSERT_EQ(r.exitCode, 0) << c.kind << ": " << r.err;
        EXPECT_THAT(r.err, EndsWith("I [App] stopped after 11 frames: screenshot taken\n"));
        int width = 0, height = 0, channels = 0;
        EXPECT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1) << c.kind;
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 720);
    }
}

}  // namespace
