/*
 * Feeds argument lists to CommandLine::Parse and checks either what it decided or the one message
 * it gives. For accepted lines, Describe folds the mode and options into a short text, so a case
 * is just a pair of arguments and expected text. For refused lines the error text is compared in
 * full, which makes the wording part of what these tests fix. Each case parses with a new
 * CommandLine and an empty error string, so nothing carries over from one case to the next.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// Everything the parse decided, in one comparable line.
std::string Describe(const tv::CommandLine& c) {
    // Read before the mode is looked at, because check-content and prefs also keep their folders
    // in the run options.
    const tv::RunOptions& o = c.run();
    // Modes other than Run return here and show only the options that matter to them. An option
    // left out of its mode's text would not be noticed by a case if it were set.
    switch (c.mode()) {
        case tv::CommandLine::Mode::Help:
            return "help";
        case tv::CommandLine::Mode::CheckContent:
            return "check-content content=" + o.contentDir;
        case tv::CommandLine::Mode::Prefs:
            return fmt::format("prefs data={} {}", o.dataDir, fmt::join(c.prefsArgs(), " "));
        case tv::CommandLine::Mode::Run:
            break;
    }
    std::string s = "run";
    // An empty value adds nothing, so options left at their defaults do not show and an empty
    // argument list comes out as plain "run".
    auto add = [&s](std::string_view k, const std::string& v) {
        if (!v.empty()) s += fmt::format(" {}={}", k, v);
    };
    add("scene", o.scene);
    if (o.headless) s += " headless";
    // The numeric options are tested for being present, not for being nonzero, so --frames=0 still
    // shows as frames=0 and differs from no limit at all.
    if (o.seed) s += fmt::format(" seed={}", *o.seed);
    if (o.fixedDt) s += fmt::format(" dt={}", *o.fixedDt);
    if (o.seconds) s += fmt::format(" seconds={}", *o.seconds);
    if (o.frames) s += fmt::format(" frames={}", *o.frames);
    add("input", o.inputFile);
    if (o.autoplay) s += " autoplay";
    add("log", o.logFile);
    // Info is the level of a line without --log-level, so it is left out like the other defaults.
    if (o.logLevel != tv::LogLevel::Info)
        s += fmt::format(" level={}", tv::Log::LevelLetter(o.logLevel));
    add("trace", o.traceFile);
    add("data", o.dataDir);
    add("lang", o.deviceLanguage);
    add("content", o.contentDir);
    add("shot", o.screenshotFile);
    if (o.screenshotAt) s += fmt::format(" at={}", *o.screenshotAt);
    add("stats", o.frameStatsFile);
    return s;
}

// The text in parsed must follow the order in which Describe adds its parts, not the order of the
// arguments: --seconds 3 typed after --screenshot still comes first.
struct Good {
    Args args;
    std::string parsed;
};

TEST(CommandLine, AcceptsTheRunnerOptionsAndSubcommands) {
    // Some edges among these: the seed 18446744073709551615 is 2^64 - 1, the greatest that fits in
    // 64 bits. --help wins even with an unknown option after it. Once a prefs command word has
    // been read, what follows belongs to it, so --odd-key is a key and not an unknown option.
    const Good cases[] = {
        {{}, "run"},
        {{"--headless", "--frames", "600", "--seed", "42"}, "run headless seed=42 frames=600"},
        {{"--scene", "11.Stage1", "--fixed-dt", "0.02", "--seconds", "1.5"},
         "run scene=11.Stage1 dt=0.02 seconds=1.5"},
        {{"--scene=02.Cinematic_Start 1", "--frames=0"}, "run scene=02.Cinematic_Start 1 frames=0"},
        {{"--input", "a.txt", "--autoplay", "--log", "l.txt", "--log-level", "warning", "--trace",
          "t.txt"},
         "run input=a.txt autoplay log=l.txt level=W trace=t.txt"},
        {{"--data-dir", "/tmp/d", "--device-language", "Korean", "--content", "c"},
         "run data=/tmp/d lang=Korean content=c"},
        {{"--seed", "18446744073709551615"}, "run seed=18446744073709551615"},
        {{"--log-level=debug"}, "run level=D"},
        {{"--frame-stats", "out/frames.txt"}, "run stats=out/frames.txt"},
        {{"--screenshot", "s.png", "--screenshot-at", "2.5", "--seconds", "3"},
         "run seconds=3 shot=s.png at=2.5"},
        {{"--screenshot=s.png", "--headless"}, "run headless shot=s.png"},
        {{"--frames", "5", "--help", "--bogus"}, "help"},
        {{"-h"}, "help"},
        {{"prefs", "list"}, "prefs data= list"},
        {{"prefs", "--data-dir", "d", "set", "Language", "string", "KR"},
         "prefs data=d set Language string KR"},
        {{"prefs", "--data-dir=d", "get", "--odd-key"}, "prefs data=d get --odd-key"},
        {{"check-content"}, "check-content content="},
        {{"check-content", "--content", "x"}, "check-content content=x"},
    };
    for (const Good& c : cases) {
        tv::CommandLine line;
        std::string error;
        EXPECT_TRUE(line.Parse(c.args, error)) << fmt::format("{}", fmt::join(c.args, " "));
        // Goes on after a failed parse, so one run of the test reports every case that is off.
        EXPECT_EQ(Describe(line), c.parsed);
        EXPECT_EQ(error, "");
    }
}

// The error is the entire message, not a part of it.
struct Bad {
    Args args;
    std::string error;
};

TEST(CommandLine, RejectsBadLinesWithOneClearReason) {
    // The number cases cover a sign, trailing letters and a value too large for 64 bits, and they
    // share one message. "nan" needs its own case because it parses as a floating-point number yet
    // compares false with every bound. An option followed by another option counts as having no
    // value, which is why --scene --headless does not look for a scene called "--headless".
    const Bad cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--seed", "-3"}, "--seed: expected a whole number, 0 or more, got \"-3\""},
        {{"--seed", "12x"}, "--seed: expected a whole number, 0 or more, got \"12x\""},
        {{"--seed", "99999999999999999999"},
         "--seed: expected a whole number, 0 or more, got \"99999999999999999999\""},
        {{"--fixed-dt", "0"},
         "--fixed-dt: expected seconds per frame, above 0 and at most 1, got \"0\""},
        {{"--fixed-dt", "nan"},
         "--fixed-dt: expected seconds per frame, above 0 and at most 1, got \"nan\""},
        {{"--seconds", "-1"}, "--seconds: expected seconds, 0 or more, got \"-1\""},
        {{"--frames", "1.5"},
         "--frames: expected a whole number of frames, 0 or more, got \"1.5\""},
        {{"--seconds", "2", "--frames", "10"}, "--seconds and --frames cannot be used together"},
        {{"--log-level", "verbose"},
         "--log-level: expected debug, info, warning or error, got \"verbose\""},
        {{"--scene", ""}, "--scene: expected a scene name, got \"\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs --screenshot FILE"},
        {{"--screenshot", "s.png", "--screenshot-at", "-1"},
         "--screenshot-at: expected seconds, 0 or more, got \"-1\""},
        // The run would stop before that frame began.
        {{"--screenshot", "s.png", "--screenshot-at", "2", "--seconds", "2"},
         "--screenshot-at 2 is not before --seconds 2: the run ends first"},
        {{"--screenshot", "s.png", "--seconds", "0"},
         "--screenshot-at 0 is not before --seconds 0: the run ends first"},
        {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
        {{"stage1"}, "unexpected argument \"stage1\""},
        {{"--headless", "prefs", "list"},
         "unexpected argument \"prefs\" (\"prefs\" comes first: torvane prefs ...)"},
        {{"prefs"}, "prefs: expected list, get KEY, set KEY int|string VALUE, delete KEY or clear"},
        {{"prefs", "--data-dir"}, "--data-dir needs a value"},
        {{"prefs", "--seed", "1", "list"}, "prefs: unknown option \"--seed\""},
        {{"check-content", "--headless"},
         "check-content: unexpected \"--headless\" (only --content DIR)"},
        // What was given is quoted in the one line, control characters and all.
        {{"--seed", "1\n2"}, "--seed: expected a whole number, 0 or more, got \"1\\x0a2\""},
        {{"--bogus\r--fine"}, "unknown option \"--bogus\\x0d--fine\""},
    };
    for (const Bad& c : cases) {
        tv::CommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(c.args, error)) << fmt::format("{}", fmt::join(c.args, " "));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
