#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameStats.h"

namespace {

// Frames of 10 ms, a stall of 80 ms on entering the stage, one of 60 ms, and five of 20 ms
// at the end: the 198th of 200 in order of length, the 99th percentile, is one of those.
TEST(FrameStats, SummarisesTheRunAndListsEveryFrameOver50Ms) {
    tv::FrameStats stats;
    for (int i = 0; i < 200; ++i) {
        const double at = i / 60.0;
        const char* scene = i < 100 ? "01.Menu" : "11.Stage1";
        double ms = 10;
        if (i == 100) ms = 80;
        if (i == 150) ms = 60;
        if (i >= 195) ms = 20;
        stats.Add(at, scene, ms / 1000);
    }
    EXPECT_EQ(stats.Summary(),
              "frames 200\n"
              "median 10.000 ms\n"
              "p99 20.000 ms\n"
              "longest 80.000 ms at 1.667 s in 11.Stage1\n"
              "over-50ms 2\n"
              "slow 80.000 ms at 1.667 s in 11.Stage1\n"
              "slow 60.000 ms at 2.500 s in 11.Stage1\n");
    EXPECT_NEAR(stats.Recent(0), 0.020, 1e-6);
    EXPECT_NEAR(stats.Recent(49), 0.060, 1e-6);
    EXPECT_EQ(stats.Recent(tv::FrameStats::kRecent), 0);
}

// A run without a summary to write keeps only what the graph shows, however long it goes.
TEST(FrameStats, KeepingOnlyTheRecentFramesStillFeedsTheGraph) {
    tv::FrameStats stats;
    stats.KeepOnlyRecent();
    for (int i = 0; i < 1000; ++i)
        stats.Add(i / 60.0, "01.Menu", (i == 950 ? 80 : 10) / 1000.0);
    EXPECT_EQ(stats.count(), 1000u);
    EXPECT_NEAR(stats.Recent(0), 0.010, 1e-6);
    EXPECT_NEAR(stats.Recent(49), 0.080, 1e-6);
    EXPECT_EQ(stats.Summary().find("slow "), std::string::npos);
}

TEST(FrameStats, AnEmptyRunSaysSo) {
    const tv::FrameStats stats;
    EXPECT_EQ(stats.Summary(), "frames 0\nmedian 0.000 ms\np99 0.000 ms\nover-50ms 0\n");
    EXPECT_EQ(stats.Recent(0), 0);
}

}  // namespace
