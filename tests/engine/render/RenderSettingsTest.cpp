/*
 * Checks the trace lines that fog and quality setters leave, and what a scene load does to those
 * same settings. RenderFixture puts the settings into a world and collects its trace in memory.
 * The table-driven test steps the clock once, runs a case's calls and compares the whole trace, so
 * a missing, extra or reordered line fails. The last test loads scenes from the fixtures folder
 * and looks at both the getters and the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace {

using Lines = std::vector<std::string>;

// Both callbacks capture this, so a fixture has to stay where it was built; a copy would leave
// them pointing at the old one. The world is declared first because the initialiser of settings
// calls into it.
struct RenderFixture {
    tv::World world;
    tv::RenderSettings& settings = world.AddSystem<tv::RenderSettings>();
    Lines trace;
    RenderFixture() {
        world.trace().SetTimeSource([this] { return world.time().unscaledTime(); });
        // The callback gets a view, so the text is copied into an owned string before it is kept.
        world.trace().SetCapture([this](std::string_view l) { trace.emplace_back(l); });
    }
};

// What the game asks for, and the trace lines it leaves.
struct TraceCase {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing.
    void (*act)(tv::RenderSettings&);
    Lines lines;
};

class SettingsTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SettingsTrace, WritesOneLinePerSetting) {
    RenderFixture f;
    // Moves the clock to 0.5, which gives the expected lines their "0.500" stamp. The step itself
    // must trace nothing, as the full list is compared.
    f.world.Step(0.5);
    GetParam().act(f.settings);
    EXPECT_EQ(f.trace, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTrace,
    ::testing::Values(TraceCase{"StageFog",
                                [](tv::RenderSettings& s) {
                                    s.SetFog({0.2f, 0.3f, 0.4f, 1}, 0.05f);
                                },
                                {"0.500 fog 0.2 0.3 0.4 1 0.05"}},
                      TraceCase{"ColourThenDensity",
                                [](tv::RenderSettings& s) {
                                    s.SetFogColour({1, 0.5f, 0, 0.75f});
                                    // A fog line carries colour and density together. The first
                                    // one here shows the default density 0.01 beside the new
                                    // colour, the second keeps that colour and shows 0.125.
                                    s.SetFogDensity(0.125f);
                                },
                                {"0.500 fog 1 0.5 0 0.75 0.01", "0.500 fog 1 0.5 0 0.75 0.125"}},
                      TraceCase{"SameFogTwice",
                                [](tv::RenderSettings& s) {
                                    s.SetFog({0, 0, 0, 1}, 0);
                                    // Setting equal values again still leaves a line, so the trace
                                    // records requests rather than changes.
                                    s.SetFog({0, 0, 0, 1}, 0);
                                },
                                {"0.500 fog 0 0 0 1 0", "0.500 fog 0 0 0 1 0"}},
                      TraceCase{"BadDensityKeepsTheOldOne",
                                [](tv::RenderSettings& s) {
                                    // A negative density is dropped while the colour in the same
                                    // call is taken, hence white with the default 0.01.
                                    s.SetFog({1, 1, 1, 1}, -3);
                                },
                                {"0.500 fog 1 1 1 1 0.01"}},
                      TraceCase{"QualityChoices",
                                [](tv::RenderSettings& s) {
                                    s.SetQualityLevel(1);
                                    s.SetQualityLevel(3);
                                    s.SetQualityLevel(5);
                                    s.SetQualityLevel(5);
                                },
                                {"0.500 quality 1", "0.500 quality 3", "0.500 quality 5",
                                 "0.500 quality 5"}},
                      TraceCase{"QualityHeldToItsRange",
                                [](tv::RenderSettings& s) {
                                    // The trace shows the level after clamping: 9 becomes 5 and -1
                                    // becomes 0.
                                    s.SetQualityLevel(9);
                                    s.SetQualityLevel(-1);
                                },
                                {"0.500 quality 5", "0.500 quality 0"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RenderSettings, SceneFogTakesHoldOnLoadAndLeavesWithItsScene) {
    tv::ContentLibrary content(TORVANE_FIXTURES_DIR "/render");
    RenderFixture f;
    f.world.SetSceneSource(&content);
    // Set before the loads, so that the check after them can show that neither scene touched it.
    f.settings.SetQualityLevel(1);
    std::string error;
    ASSERT_TRUE(f.world.LoadSceneNow("Foggy", &error)) << error;
    EXPECT_TRUE(f.settings.fogEnabled());
    EXPECT_EQ(f.settings.fogColour(), (tv::Color{0.2f, 0.25f, 0.35f, 1}));
    EXPECT_EQ(f.settings.fogDensity(), 0.04f);
    EXPECT_EQ(f.settings.ambientColour(), (tv::Color{0.3f, 0.3f, 0.35f, 1}));

    ASSERT_TRUE(f.world.LoadSceneNow("Clear", &error)) << error;
    EXPECT_FALSE(f.settings.fogEnabled());
    EXPECT_EQ(f.settings.fogColour(), tv::RenderSettings::kDefaultFogColour);
    EXPECT_EQ(f.settings.fogDensity(), tv::RenderSettings::kDefaultFogDensity);
    // The player's quality is not the scene's.
    EXPECT_EQ(f.settings.qualityLevel(), 1);
    ASSERT_TRUE(f.world.LoadSceneNow("Clear", &error)) << error;
    // Three loads give two fog lines: the second load of Clear finds the fog already at its
    // defaults and adds none. The filter drops other lines, such as the one for the quality level.
    // No step was taken, so the stamps read 0.000.
    const Lines fog = [&] {
        Lines out;
        for (const std::string& l : f.trace)
            if (l.find(" fog ") != std::string::npos) out.push_back(l);
        return out;
    }();
    EXPECT_EQ(fog, (Lines{"0.000 fog 0.2 0.25 0.35 1 0.04", "0.000 fog 0.5 0.5 0.5 1 0.01"}));
}

}  // namespace
