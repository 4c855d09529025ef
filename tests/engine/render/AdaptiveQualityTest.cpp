/*
 * Feeds made-up frame times to the quality controller and checks when it gives up quality and when
 * it tries to win it back. The table drives a bare controller through runs of equal frames, with
 * state carried from run to run, so a case reads as a timeline. Plain tests then cover level
 * changes, unusable reports and what each step takes out of a preset. The last group goes through
 * the renderer, where reported times change the step and a later drawn frame shows the result in
 * its statistics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/AdaptiveQuality.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using tv::AdaptiveQuality;

// In seconds, about 16.67 ms. The 16.7 ms frames in the table are a hair longer and still count as
// calm, so the controller allows some slack.
constexpr double kRefresh = 1.0 / 60;

// A run of frames of one length, and the step the controller stands at after it.
struct FrameRun {
    int frames;
    double ms;
    // Compared only after the run's last frame. Cases split off a run of one frame to pin down
    // exactly when a step happens.
    int stepAfter;
};

struct StepCase {
    const char* name;
    int level;
    std::vector<FrameRun> runs;
};

class AdaptiveSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(AdaptiveSteps, FollowFrameTimes) {
    // One controller lives through all runs of a case; a new one for each run would lose the
    // window and the waiting time.
    AdaptiveQuality q;
    q.SetLevel(GetParam().level);
    int index = 0;
    for (const FrameRun& run : GetParam().runs) {
        for (int i = 0; i < run.frames; ++i)
            q.Report(run.ms / 1000.0, kRefresh);
        EXPECT_EQ(q.step(), run.stepAfter) << "after run " << index;
        ++index;
    }
}

// Frames are judged in windows of this many. Runs that add up to whole windows keep the next run
// aligned with a window's start.
constexpr int W = AdaptiveQuality::kWindow;

// In the cases below a step down comes at the end of a window with at least five slow frames; four
// are let pass. A step up is a try: it comes after kFirstTryWindows calm windows, and during its
// first window a second slow frame takes it back at once. After a failed try the wait doubles. For
// example, 25 ms for W frames gives step 1, and kFirstTryWindows windows at 16.7 ms bring back
// step 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AdaptiveSteps,
    ::testing::Values(
        StepCase{"FramesWithinTheRefreshStay", 5, {{W * 10, 16.0, 0}}},
        StepCase{"OneLongFrameMovesNothing", 5, {{W - 1, 10, 0}, {1, 120, 0}, {W * 4, 10, 0}}},
        StepCase{"SlowStretchesStepDownToTheLast",
                 5,
                 {{W - 1, 25, 0}, {1, 25, 1}, {W, 25, 2}, {W, 25, 3}, {W * 3, 25, 3}}},
        StepCase{"ASixthSlowStepsDownLessDoesNot",
                 4,
                 {{5, 25, 0}, {W - 5, 14, 1}, {4, 25, 1}, {W - 4, 14, 1}}},
        StepCase{"CalmStepsBackUpOneAtATime",
                 5,
                 {{W * 2, 30, 2},
                  {W * AdaptiveQuality::kFirstTryWindows, 8, 1},
                  {W * AdaptiveQuality::kFirstTryWindows, 8, 0},
                  {W * 5, 8, 0}}},
        StepCase{
            "CalmWhileTriesAStepUp",
            3,
            {{W, 25, 1}, {W * (AdaptiveQuality::kFirstTryWindows - 1), 16.7, 1}, {W, 16.7, 0}}},
        StepCase{"FailedTryWaitsTwiceAsLong",
                 5,
                 {{W, 25, 1},
                  {W * AdaptiveQuality::kFirstTryWindows, 16.7, 0},
                  {AdaptiveQuality::kTrySlowFrames, 25, 1},
                  {W * AdaptiveQuality::kFirstTryWindows * 2 - 1, 16.7, 1},
                  {1, 16.7, 0}}},
        StepCase{"ATryGoesBackOnItsSecondSlowFrame",
                 5,
                 {{W, 25, 1},
                  {W * AdaptiveQuality::kFirstTryWindows, 16.7, 0},
                  {1, 25, 0},
                  {3, 16.7, 0},
                  {1, 25, 1}}},
        StepCase{"ATryThatHoldsTakesTheUsualLimit",
                 5,
                 {{W, 25, 1},
                  {W * AdaptiveQuality::kFirstTryWindows, 16.7, 0},
                  {1, 25, 0},
                  {W - 1, 16.7, 0},
                  {W, 16.7, 0},
                  {4, 25, 0},
                  {W - 4, 16.7, 0}}},
        StepCase{"ASlowFrameRestartsTheCalmWhile",
                 5,
                 {{W, 25, 1},
                  {W * (AdaptiveQuality::kFirstTryWindows - 1), 16.7, 1},
                  {1, 25, 1},
                  {W - 1, 16.7, 1},
                  {W * (AdaptiveQuality::kFirstTryWindows - 1), 16.7, 1},
                  {W, 16.7, 0}}},
        StepCase{"LowLevelsNeverAdapt", 2, {{W * 10, 40, 0}}},
        StepCase{"LowestLevelNeverAdapts", 0, {{W * 10, 40, 0}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Setting the level again must not reset the step, so callers may repeat it freely; only a
// different level starts over at 0.
TEST(AdaptiveQuality, ChangingTheLevelStartsAtItsFullQuality) {
    AdaptiveQuality q;
    q.SetLevel(5);
    // Two full windows of 30 ms frames, one step for each.
    for (int i = 0; i < W * 2; ++i)
        q.Report(0.03, kRefresh);
    ASSERT_EQ(q.step(), 2);
    q.SetLevel(5);
    EXPECT_EQ(q.step(), 2) << "the same level keeps its step";
    q.SetLevel(3);
    EXPECT_EQ(q.step(), 0);
}

// A refresh of zero and a negative frame time are both dropped. Three windows' worth of each is
// sent, enough for three steps down if such reports counted.
TEST(AdaptiveQuality, IgnoresReportsWithoutARefresh) {
    AdaptiveQuality q;
    for (int i = 0; i < W * 3; ++i) {
        q.Report(0.05, 0);
        q.Report(-1, kRefresh);
    }
    EXPECT_EQ(q.step(), 0);
    EXPECT_FALSE(q.TakeFirstSlowdown());
}

TEST(AdaptiveQuality, StepsLeaveOutSmoothingThenPixelLightThenResolution) {
    const tv::QualityPreset& top = tv::QualityPreset::ForLevel(5);
    struct Want {
        int samples;
        bool pixelShading;
        bool highlights;
        float renderScale;
    };
    // Indexed by step, so it needs kMaxStep + 1 rows. Losses add up: step 2 still has no
    // smoothing, and step 3 also draws at three quarters of the size.
    const Want want[] = {
        {4, true, true, 1}, {0, true, true, 1}, {0, false, false, 1}, {0, false, false, 0.75f}};
    for (int step = 0; step <= AdaptiveQuality::kMaxStep; ++step) {
        // Starts from the full preset each time; a step is not applied on top of the one before.
        const tv::QualityPreset p = AdaptiveQuality::Apply(top, step);
        EXPECT_EQ(p.msaaSamples, want[step].samples) << step;
        EXPECT_EQ(p.pixelShading, want[step].pixelShading) << step;
        EXPECT_EQ(p.highlights, want[step].highlights) << step;
        EXPECT_FLOAT_EQ(p.renderScale, want[step].renderScale) << step;
        // What the level buys besides stays.
        EXPECT_EQ(p.shadows, top.shadows) << step;
        EXPECT_FLOAT_EQ(p.particleShare, top.particleShare) << step;
    }
}

class AdaptiveRender : public rendertest::RenderTest {
protected:
    std::vector<std::string> lines;
    void SetUp() override {
        RenderTest::SetUp();
        // Lets messages below warnings through to the capture, which keeps a copy of each line.
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::SetCapture([this](tv::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        // The capture holds this fixture's address, so it has to go before the fixture does.
        tv::Log::SetCapture({});
        tv::Log::SetLevel(tv::LogLevel::Warning);
        RenderTest::TearDown();
    }
    // Matches part of a line, so text around it does not matter. The wording names quality 5 and
    // 60 frames, which ties the tests to that level and to kRefresh.
    int SlowLines() const {
        int n = 0;
        for (const std::string& l : lines)
            if (l.find("[Render] frames are slow: quality 5 steps down to hold 60 frames a "
                       "second (edges unsmoothed)") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(AdaptiveRender, SlowFramesDropSmoothingAndSayItOnce) {
    MakeCamera({0, 1, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
    settings.SetQualityLevel(5);
    Frame();
    // Without smoothing at the start, the zero expected later would prove nothing.
    ASSERT_GT(renderer.stats().msaaSamples, 0);
    for (int i = 0; i < W; ++i)
        renderer.ReportFrame(0.04, kRefresh);
    // The statistics describe a drawn frame, so one is drawn after the reports before they are
    // read.
    Frame();
    EXPECT_EQ(renderer.stats().qualityStep, 1);
    EXPECT_EQ(renderer.stats().msaaSamples, 0);
    EXPECT_EQ(renderer.stats().width, kWidth) << "the 3D view keeps its size at the first step";
    // Two of these windows reach the last step and the others change nothing. Three steps down in
    // all, yet one log line.
    for (int i = 0; i < W * 4; ++i)
        renderer.ReportFrame(0.04, kRefresh);
    Frame();
    EXPECT_EQ(renderer.stats().qualityStep, AdaptiveQuality::kMaxStep);
    EXPECT_LT(renderer.stats().width, kWidth);
    EXPECT_EQ(SlowLines(), 1);
}

// Drawing alone does not feed the controller, so a slow test machine cannot change the picture.
TEST_F(AdaptiveRender, WithoutReportsALevelDrawsAsItIs) {
    MakeCamera({0, 1, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
    settings.SetQualityLevel(5);
    for (int i = 0; i < W * 2; ++i)
        Frame();
    EXPECT_EQ(renderer.stats().qualityStep, 0);
    EXPECT_GT(renderer.stats().msaaSamples, 0);
    EXPECT_EQ(SlowLines(), 0);
}

}  // namespace
