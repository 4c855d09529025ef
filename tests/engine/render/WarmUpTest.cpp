#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/render/RenderFixture.h"

namespace {

class WarmUp : public rendertest::RenderTest {};

// What the renderer draws at boot to build its shaders is never taken for a frame of the game.
TEST_F(WarmUp, LeavesNoFrameBehind) {
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    EXPECT_EQ(renderer.stats().widgets, 0);
    const std::filesystem::path shot =
        std::filesystem::path(::testing::TempDir()) / "warm-up-shot.png";
    std::filesystem::remove(shot);
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot(shot, error));
    EXPECT_EQ(error, "no frame has been drawn yet");
    MakeCamera({0, 1, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    Frame();
    EXPECT_TRUE(renderer.SaveScreenshot(shot, error)) << error;
    std::filesystem::remove(shot);
    EXPECT_TRUE(Near(Pixel(10, 10), {51, 102, 153}, 1));
}

// Every level and step the run may take, drawn right after boot: the warm-up left the
// targets and caches in a state each of them starts from cleanly.
TEST_F(WarmUp, EveryLevelDrawsItsOwnPictureAfterIt) {
    MakeCamera({0, 1, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    tv::Object& box = world.CreateObject("Box");
    AddPart(box, tv::PartShape::Box, {1, 1, 1}, {1, 0, 0, 1});
    for (int level = tv::RenderSettings::kMinQuality; level <= tv::RenderSettings::kMaxQuality;
         ++level) {
        settings.SetQualityLevel(level);
        Frame();
        EXPECT_TRUE(Near(Pixel(10, 10), {51, 102, 153}, 1)) << level;
        EXPECT_EQ(renderer.stats().partsDrawn, 1) << level;
    }
}

}  // namespace
