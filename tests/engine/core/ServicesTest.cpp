/*
 * Checks small engine services by what they let out: the calls an event makes, the numbers a
 * seeded generator draws, and the lines the log and the trace write, caught in a vector or read
 * back from a file. The log is static state shared by the whole process, so a test that changes it
 * in this process puts it back at the end, while a trace belongs to its own object.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "tests/support/FileLines.h"

namespace {

// Packs listener and step into one number, so caller and order show together: listener 2 at step 3
// gives 203.
struct Listener {
    std::vector<int>* seen;
    int id;
    void OnStep(int step) { seen->push_back(id * 100 + step); }
};

TEST(Event, RaisesInOrderAddedAndRemovesByIdentity) {
    tv::Event<int> onStep;
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    onStep.Add(&a, &Listener::OnStep);
    onStep.Add(&b, &Listener::OnStep);
    onStep.Raise(3);
    onStep.Remove(&a, &Listener::OnStep);
    onStep.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{103, 203, 204}));
}

TEST(Random, IntegerRangesAreHalfOpenAndSeeded) {
    tv::Random r(7), same(7), other(8);
    std::set<int> values;
    bool differs = false;
    for (int i = 0; i < 4000; ++i) {
        const int v = r.Range(0, 4);
        values.insert(v);
        EXPECT_EQ(v, same.Range(0, 4));
        // Two seeds can agree on a single draw by chance, so one unequal pair among the 4000 is
        // what counts. All three generators draw once per round, which keeps their streams
        // aligned.
        if (v != other.Range(0, 4)) differs = true;
    }
    EXPECT_EQ(values, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(differs);
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Log, OneLinePerLineWithUnscaledTimeAndLevel) {
    std::vector<std::string> lines;
    tv::Log::SetCapture([&](tv::LogLevel, std::string_view l) { lines.emplace_back(l); });
    tv::Log::SetTimeSource([] { return 1.5; });
    const tv::LogLevel before = tv::Log::Level();
    tv::Log::SetLevel(tv::LogLevel::Info);
    tv::Log::Info("[Hero] state\nEnegy: {}", 200);
    tv::Log::Error("broken");
    tv::Log::SetLevel(tv::LogLevel::Error);
    tv::Log::Warning("hidden");
    tv::Log::SetLevel(before);
    // The capture refers to the local vector, so it has to go before the function returns.
    tv::Log::SetCapture(nullptr);
    tv::Log::SetTimeSource(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"1.500 I [Hero] state", "1.500 I Enegy: 200",
                                               "1.500 E broken"}));
}

// Held lines are not lost when the game dies before the frame ends.
TEST(LogDeathTest, HeldLinesReachTheFileOnACrash) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("torvane-crash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(getpid()) + ".log");
    // The body runs in a child process, so the parent's log settings stay as they were. abort()
    // runs no destructors or exit handlers, so the held lines are in the file only if the log
    // writes them out during the crash itself.
    ASSERT_DEATH(
        {
            tv::Log::SetLevel(tv::LogLevel::Info);
            tv::Log::OpenFile(file.string());
            tv::Log::SetHeld(true);
            tv::Log::Info("[Hero] last words\nsecond line");
            std::abort();
        },
        "");
    EXPECT_EQ(testsupport::ReadLines(file),
              (std::vector<std::string>{"0.000 I [Hero] last words", "0.000 I second line"}));
    std::filesystem::remove(file);
}

// A log file that refuses a line is closed and says why; the lines after it are dropped
// rather than sent to stderr, and a new target starts clean.
TEST(Log, AFileThatCannotTakeALineIsClosedAndSaysWhy) {
    const tv::LogLevel before = tv::Log::Level();
    tv::Log::SetLevel(tv::LogLevel::Info);
    ASSERT_TRUE(tv::Log::OpenFile("/dev/full"));
    EXPECT_EQ(tv::Log::FileError(), "");
    testing::internal::CaptureStderr();
    tv::Log::Info("[Hero] spawned");
    // /dev/full opens normally but fails writes for want of space; the flush makes sure the write
    // has been tried before the error is read.
    tv::Log::Flush();
    EXPECT_EQ(tv::Log::FileError(), "No space left on device");
    tv::Log::Error("after the failure");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tv::Log::FileError(), "No space left on device");
    tv::Log::UseStderr();
    EXPECT_EQ(tv::Log::FileError(), "");
    tv::Log::SetLevel(before);
}

TEST(Time, TraceWritesTimeScaleChangesAndClockFollowsFixedFrames) {
    tv::World world;
    std::vector<std::string> lines;
    world.trace().SetCapture([&](std::string_view l) { lines.emplace_back(l); });
    world.trace().SetTimeSource([&] { return world.time().unscaledTime(); });
    auto clock = std::make_unique<tv::SimulatedClock>();
    // The world takes ownership of the clock below; this pointer only reads it and is valid while
    // the world keeps it.
    tv::SimulatedClock* c = clock.get();
    world.SetClock(std::move(clock));
    const int64_t start = c->NowMicros();
    for (int i = 0; i < 60; ++i)
        world.Step(1.0 / 60.0);
    world.SetTimeScale(0);
    world.SetTimeScale(0);
    for (int i = 0; i < 30; ++i)
        world.Step(1.0 / 60.0);
    world.SetTimeScale(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1.000 timescale 0", "1.500 timescale 1"}));
    // 90 frames of 1/60 s make 1,500,000 microseconds. Cutting each frame to 16,666 would give
    // 1,499,940, so the fractions must carry over.
    EXPECT_EQ(c->NowMicros() - start, 1500000);  // the wall clock ignores the time scale
    EXPECT_NEAR(world.time().time(), 1.0, 1e-9);
}

TEST(Trace, AFileThatCannotTakeALineIsClosedAndSaysWhy) {
    tv::Trace trace;
    std::vector<std::string> lines;
    trace.SetCapture([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(trace.Open("/dev/full"));
    EXPECT_FALSE(trace.failed());
    trace.Write("scene", "Boot");
    // The failure shows right after the write, with no flush between.
    EXPECT_TRUE(trace.failed());
    EXPECT_EQ(trace.writeError(), "No space left on device");
    trace.Write("scene", "Menu");  // the capture still has every line
    EXPECT_EQ(lines, (std::vector<std::string>{"0.000 scene Boot", "0.000 scene Menu"}));
    ASSERT_TRUE(trace.Open("/dev/null"));  // a new file starts clean
    trace.Write("scene", "Boot");
    EXPECT_FALSE(trace.failed());
}

}  // namespace
