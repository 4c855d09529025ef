/*
 * Runs the whole Application without a window on small fixture scenes and checks what it leaves
 * behind: exit code, output streams, log file and trace file. Test components placed in the scenes
 * draw random numbers, wait, read input and log, so that timing and chance become lines of text.
 * HeadlessRun::Start is the path most tests take: it adds the common options, runs a new
 * Application and reads the files back once the run has ended. The expected times follow from
 * fixed frames of 1/60 s unless a case sets another length.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/TempFolder.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Pressable.h"
#include "tests/support/FileLines.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Survives every scene load (as the game's services do) and draws at each one.
class Keeper : public tv::Component {
public:
    // Subscribes to sceneLoaded here, early enough to hear of the boot scene itself, whose draw a
    // later test expects.
    void Awake() override {
        gameObject().DontDestroyOnLoad();
        world().sceneLoaded.Add(this, &Keeper::OnScene);
        tv::Log::Info("[Keeper] awake");
    }
    // Takes the handler off again so that sceneLoaded does not keep a pointer to a destroyed
    // component.
    void OnDestroy() override { world().sceneLoaded.Remove(this, &Keeper::OnScene); }
    void OnScene(const std::string& name) {
        tv::Log::Info("[Keeper] scene {}, draw {}", name, world().random().Range(0, 400));
    }
};
TV_COMPONENT(Keeper) {}

// Draws, waits on game time, changes the time scale, answers input and moves on.
class Dice : public tv::Component {
public:
    int Rolls = 1;
    // Left empty, the routine ends the run instead of loading another scene.
    std::string NextScene;

    // The rolls are gathered into one string first so that they make a single log line. They are
    // drawn before the routine starts, which keeps the order of draws fixed for a given seed.
    void Start() override {
        std::string rolls;
        for (int i = 0; i < Rolls; ++i)
            rolls += " " + std::to_string(world().random().Range(0, 400));
        tv::Log::Info("[Dice] {} rolls{}", gameObject().name(), rolls);
        StartRoutine(Play());
    }
    void Update() override {
        // Used without a null check, so the world must have its Input system before the first
        // Update.
        const tv::Input* input = world().GetSystem<tv::Input>();
        for (tv::Key k : {tv::Key::J, tv::Key::Semicolon})
            if (input->GetKeyDown(k)) tv::Log::Info("[Dice] key {} down", tv::KeyName(k));
        // Logged only on a change, so a held axis gives one line and not one per frame.
        if (input->axes() != axes_) {
            axes_ = input->axes();
            tv::Log::Info("[Dice] axes {} {}", axes_.x, axes_.y);
        }
    }
    // Started at 0 s, this reaches the first line after the wait at 0.5 s. At half scale the
    // second wait takes 59 frames: one of full length, then 58 that each count 1/120 s. That ends
    // in the frame at 89/60 = 1.483 s, and the next frame, at 1.5 s, leaves the scene.
    tv::Routine Play() {
        co_await tv::Wait(0.5);
        // The line break is deliberate: it lets a test check that the second half becomes a log
        // line with its own time stamp.
        tv::Log::Info("[Dice] half a second, draw {}\nthen slower", world().random().Range(0, 400));
        world().SetTimeScale(0.5f);
        co_await tv::Wait(0.5);
        world().SetTimeScale(1);
        // Puts a frame between the change of scale and the scene load, so the two have different
        // times in the trace.
        co_await tv::NextFrame();
        if (NextScene.empty())
            world().RequestQuit();
        else
            world().LoadScene(NextScene);
    }

private:
    tv::Vec2 axes_{0, 0};
};
TV_COMPONENT(Dice) {
    t.Field("Rolls", &Dice::Rolls);
    t.Field("NextScene", &Dice::NextScene);
}

class TestButton : public tv::Pressable {
public:
    bool Interactable = true;
    bool CanPress() const override { return Interactable; }
    // Draws from the same generator as the other components, so a press moves every later draw
    // along by one.
    void Press() override {
        tv::Log::Info("[TestButton] {} pressed, draw {}", gameObject().name(),
                      world().random().Range(0, 400));
    }
};
TV_COMPONENT(TestButton) {
    t.Field("Interactable", &TestButton::Interactable);
}

using testsupport::ReadLines;

// Counts the lines of the run's log file around its own lines, three frames long: what the
// file held at the frame's start, after an info line and after a warning (third frame).
std::string gPeekFile;
// Holds one inner list per frame, filled during the run and read by the test after it. LogPeek
// takes its size as the number of frames seen, so it must be emptied before each run.
std::vector<std::vector<size_t>> gPeeks;

class LogPeek : public tv::Component {
public:
    void Update() override {
        // Counted before this frame logs anything, so it shows what earlier frames have already
        // written to the file.
        std::vector<size_t> seen{ReadLines(gPeekFile).size()};
        tv::Log::Debug("[Peek] debug");
        tv::Log::Info("[Peek] info");
        seen.push_back(ReadLines(gPeekFile).size());
        // This frame's counts are not stored yet, so a size of 2 means the third frame.
        if (gPeeks.size() == 2) {
            tv::Log::Warning("[Peek] warning");
            seen.push_back(ReadLines(gPeekFile).size());
        }
        gPeeks.push_back(seen);
        if (gPeeks.size() == 3) world().RequestQuit();
    }
};
TV_COMPONENT(LogPeek) {}

// The exit code starts at -1, which no test expects, so a run that never set it cannot pass for a
// result.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> log, trace;
};

class HeadlessRun : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running without its folder.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder_.Create("torvane-app-test-", error)) << error;
    }
    tv::AppConfig Config() const {
        tv::AppConfig c;
        c.bootScene = "Boot";
        c.title = "Torvane";
        c.version = "9.9.9";
        c.contentFolder = std::string(TORVANE_FIXTURES_DIR) + "/app/content";
        return c;
    }
    // Name picks the log and trace files, so two runs to be compared need different names, while
    // runs with the same name share files. The language is fixed so that the machine's locale does
    // not matter. Callers give only the options beyond those added here.
    Outcome Start(std::vector<std::string> args, const std::string& name = "run") {
        const std::string log = (folder_.path() / (name + ".log")).string();
        const std::string trace = (folder_.path() / (name + ".trace")).string();
        for (const std::string& a :
             {std::string("--headless"), std::string("--log"), log, std::string("--trace"), trace,
              std::string("--device-language"), std::string("English")})
            args.push_back(a);
        tv::Application app(Config());
        std::ostringstream out, err;
        Outcome r;
        r.exitCode = app.Run(args, out, err);
        r.out = out.str();
        r.err = err.str();
        // Read only after Run has returned. A run that fails early may have written nothing, and
        // its lists are then expected to be empty.
        r.log = ReadLines(log);
        r.trace = ReadLines(trace);
        return r;
    }
    std::string Fixture(const char* file) const {
        return std::string(TORVANE_FIXTURES_DIR) + "/app/" + file;
    }
    tv::TempFolder folder_;
};

TEST_F(HeadlessRun, SameSeedAndScriptRepeatLineForLine) {
    const std::vector<std::string> args = {"--scene", "Arena",   "--seed",
                                           "7",       "--input", Fixture("arena.input")};
    const Outcome a = Start(args, "a");
    const Outcome b = Start(args, "b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err, "");
    // The two runs write to differently named files, so this equality also needs the log to leave
    // its own path out.
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.trace, b.trace);

    // --scene still builds what the boot scene keeps, and only that.
    EXPECT_EQ(a.trace.front(), "0.000 scene Boot");
    EXPECT_THAT(a.trace, Contains("0.000 scene Arena"));
    EXPECT_THAT(a.log, Contains("0.000 I [Keeper] awake"));
    // The Dice called Loader belongs to the boot scene. With --scene that scene is replaced before
    // Loader's Start can run, while Keeper, which outlives scene loads, has already awoken.
    EXPECT_THAT(a.log, Not(Contains(StartsWith("0.000 I [Dice] Loader rolls"))));
    // The script's commands, each in the first frame at or after its time.
    EXPECT_THAT(a.log, Contains("0.000 I [Dice] key J down"));
    EXPECT_THAT(a.log, Contains("0.100 I [Dice] axes 0.5 -1"));
    // Only the start of the line is compared, because the number drawn depends on the seed.
    EXPECT_THAT(a.log, Contains(StartsWith("0.200 I [TestButton] Sword pressed, draw ")));
    EXPECT_THAT(a.log, Contains("0.300 W [Input] press Locked: no active interactable button"));
    EXPECT_THAT(a.log, Contains("0.400 W [Input] press Nobody: no active interactable button"));
    EXPECT_THAT(a.log, Contains("0.600 I [Dice] key Semicolon down"));
    EXPECT_THAT(a.log, Contains("0.700 I [Dice] axes 0 0"));
    // A multi-line message is a log line per line; time scale and scene changes are traced.
    EXPECT_THAT(a.log, Contains("0.500 I then slower"));
    EXPECT_THAT(a.trace, Contains("0.500 timescale 0.5"));
    // The frame that halves the scale keeps the length it began with: 1/60 + 58/120 s.
    EXPECT_THAT(a.trace, Contains("1.483 timescale 1"));
    EXPECT_THAT(a.trace, Contains("1.500 scene Second"));
    // The stamp is the time after the last frame: 182 / 60 = 3.033 s.
    EXPECT_EQ(a.log.back(), "3.033 I [App] stopped after 182 frames: quit requested");
}

// The log is written once a frame, at its end, except that a warning goes out at once with
// every line before it; debug lines only at the debug level.
TEST_F(HeadlessRun, LogLinesGoOutAtTheFrameEndAndWarningsAtOnce) {
    for (const char* level : {"info", "debug"}) {
        SCOPED_TRACE(level);
        gPeeks.clear();
        // The same path that Start uses for its default name, so LogPeek reads the very file the
        // run is writing.
        gPeekFile = (folder_.path() / "run.log").string();
        const Outcome r = Start({"--scene", "Held", "--log-level", level});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(gPeeks.size(), 3u);
        // Each frame logs one debug and one info line, and the debug line reaches the file only at
        // the debug level.
        const size_t perFrame = level == std::string("debug") ? 2 : 1;
        const size_t atStart = gPeeks[0][0];
        EXPECT_GT(atStart, 0u) << "the lines of the boot were held past the first frame";
        // Equal counts mean that the info line logged between them was still being held.
        EXPECT_EQ(gPeeks[0], (std::vector<size_t>{atStart, atStart}));
        EXPECT_EQ(gPeeks[1], (std::vector<size_t>{atStart + perFrame, atStart + perFrame}));
        const size_t third = atStart + 2 * perFrame;
        // At the info level, with s lines at the start, this expects s+2, s+2 and s+4: the warning
        // brings out the held info line and itself. At the debug level it is s+4, s+4 and s+7.
        EXPECT_EQ(gPeeks[2], (std::vector<size_t>{third, third, third + perFrame + 1}));
        EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "0.000 D [Peek] debug"),
                  perFrame == 2 ? 1 : 0);
        EXPECT_THAT(r.log, Contains("0.033 W [Peek] warning"));
        EXPECT_EQ(r.log.back(), "0.050 I [App] stopped after 3 frames: quit requested");
    }
    gPeekFile.clear();
}

TEST_F(HeadlessRun, FrameStatsAreWrittenAtTheEndOfTheRun) {
    // The "stats" folder does not exist yet, so the run has to create it.
    const std::filesystem::path file = folder_.path() / "stats" / "frames.txt";
    const Outcome r = Start({"--scene", "Arena", "--frames", "30", "--frame-stats", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = ReadLines(file);
    // Without a frame over 50 ms there are no "slow" lines, which leaves these five. The measured
    // lengths differ from run to run, so they are matched by shape. The longest frame's time
    // starts with "0." because 30 frames last half a second.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "frames 30");
    EXPECT_THAT(lines[1], StartsWith("median "));
    EXPECT_THAT(lines[2], StartsWith("p99 "));
    EXPECT_THAT(lines[3], ::testing::MatchesRegex("longest [0-9.]+ ms at 0\\.[0-9]+ s in Arena"));
    EXPECT_EQ(lines[4], "over-50ms 0");

    // Here run.log, a plain file left by the run above, stands where a folder is needed, so the
    // path cannot be created.
    const std::string blocked = (folder_.path() / "run.log" / "frames.txt").string();
    const Outcome bad = Start({"--scene", "Arena", "--frames", "1", "--frame-stats", blocked});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "torvane: --frame-stats: cannot write \"" + blocked + "\"\n");
}

TEST_F(HeadlessRun, AnotherSeedDrawsOtherNumbers) {
    const Outcome a = Start({"--scene", "Arena", "--seed", "7"}, "a");
    const Outcome b = Start({"--scene", "Arena", "--seed", "8"}, "b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_NE(a.log, b.log);
    EXPECT_EQ(a.trace, b.trace);  // chance changes what happens, not when
}

TEST_F(HeadlessRun, StopsAtItsLimitsAndAtAQuitCommand) {
    const std::filesystem::path quit = folder_.path() / "quit.input";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a run reads it.
    std::ofstream(quit) << "at 0.5 quit\n";
    // The stamps are frames times frame length: 10/60 = 0.167 s. The quit command at 0.5 s is met
    // in the 31st frame, which still runs to its end, hence 31/60 = 0.517 s. Every case stops
    // before Arena moves on at 1.5 s, so the limit is what ends the run.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "10"}, "0.167 I [App] stopped after 10 frames: frame limit"},
        {{"--frames", "0"}, "0.000 I [App] stopped after 0 frames: frame limit"},
        {{"--seconds", "1"}, "1.000 I [App] stopped after 60 frames: time limit"},
        {{"--seconds", "1", "--fixed-dt", "0.1"},
         "1.000 I [App] stopped after 10 frames: time limit"},
        {{"--input", quit.string()}, "0.517 I [App] stopped after 31 frames: quit command"},
    };
    for (const auto& [extra, last] : cases) {
        std::vector<std::string> args = {"--scene", "Arena"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome r = Start(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ASSERT_FALSE(r.log.empty());
        EXPECT_EQ(r.log.back(), last);
    }
}

TEST_F(HeadlessRun, WithoutSceneItStartsInTheBootScene) {
    const Outcome r = Start({"--frames", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.trace, std::vector<std::string>{"0.000 scene Boot"});
    EXPECT_THAT(r.log,
                Contains("0.000 I [App] Torvane 9.9.9: headless, seed 1, 0.0166667 s frames"));
    // Headless, the chance is seeded with 1: the keeper draws first, then the loader.
    tv::Random seeded(1);
    // Drawn into a variable so that it is surely the generator's first number and the loader's,
    // drawn further down, its second.
    const int keeperDraw = seeded.Range(0, 400);
    EXPECT_THAT(r.log, Contains(fmt::format("0.000 I [Keeper] scene Boot, draw {}", keeperDraw)));
    EXPECT_THAT(r.log,
                Contains(fmt::format("0.000 I [Dice] Loader rolls {}", seeded.Range(0, 400))));
}

TEST_F(HeadlessRun, FailuresBeforeTheFirstFrameGiveOneMessage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const std::string missing = (folder_.path() / "missing").string();
    // Bad input on the command line or in a script gives exit code 2, a scene name that is not
    // known gives 1.
    const Case cases[] = {
        {{"--scene", "Nowhere"}, 1, "torvane: unknown scene \"Nowhere\""},
        {{"--input", Fixture("malformed.input")},
         2,
         "torvane: " + Fixture("malformed.input") + ":3: key: unknown key name \"NoSuchKey\""},
        {{"--content", missing}, 2, "torvane: content folder \"" + missing + "\" not found"},
    };
    for (const Case& c : cases) {
        const Outcome r = Start(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Finding the text at position 0 means that the message begins with it; more may follow on
        // the same line.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Nothing ran: not even the boot scene was built.
        EXPECT_EQ(r.trace, std::vector<std::string>{});
    }

    // A window run where no window can open says so, and what to run instead.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied now, because setenv may invalidate the pointer that getenv returned.
    const std::string before = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // Built directly and not through Start, which would add --headless and so never try to open a
    // window.
    tv::Application app(Config());
    std::ostringstream out, err;
    const int exitCode = app.Run({"--frames", "1"}, out, err);
    // Put back before the checks, so the later tests see the old setting even if one fails. A
    // variable that was not set is removed, since an empty one is not the same thing.
    if (driver)
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    const std::string message = err.str();
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(message, StartsWith("torvane: no display to open the window on ("));
    EXPECT_THAT(message, HasSubstr("; run with --headless"));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
