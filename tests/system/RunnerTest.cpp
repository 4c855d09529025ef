/*
 * Starts the built program as a separate process and judges it from outside, by its exit code,
 * what it prints and the files it leaves. A test passes its options through the fixture, which
 * adds the ones shared by headless runs and names the log and trace files; the test then reads
 * those files back under the same name. What one run stores is checked by a second process, the
 * prefs subcommand, pointed at the same data folder. So a run has to finish before its files or
 * its store are looked at, and tests share no folder with each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "tests/system/BinaryRun.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

using Args = std::vector<std::string>;

// The name may hold subfolders, as in "binary/scenes/00.Boot.json". The result is a plain string
// because it goes straight into argument lists and expected messages.
std::string Fixture(const std::string& name) {
    return std::string(TORVANE_FIXTURES_DIR) + "/app/" + name;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and "a"
// gives 0. Expecting 1 for a one-line message therefore also demands that the line is ended.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Runs of the real binary over the fixture content of tests/fixtures/app/binary, each in a
// scratch folder of its own.
class Runner : public ::testing::Test {
protected:
    // A failed assertion here is fatal, so GoogleTest skips the test body and no run starts
    // without a scratch folder.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch_.Create("torvane-system-", error)) << error;
    }
    // Only joins the names and creates nothing, which lets a test use it for a path that must not
    // exist as well as for output files.
    std::filesystem::path Path(const std::string& name) const { return scratch_.path() / name; }
    // Every run of a test gets the same home folder inside the scratch folder, so a store written
    // there without --data-dir is seen by the next run of that test.
    systest::BinaryResult Run(const Args& args) { return systest::RunBinary(args, Path("home")); }
    // A headless run of the fixture content with its log and trace in files named after `name`.
    systest::BinaryResult Headless(Args args, const std::string& name = "run") {
        // Korean is fixed here so that language detection does not hang on the machine running the
        // tests; it is why a fresh store ends up with KR in the expected lines.
        const Args common = {"--headless",
                             "--content",
                             Fixture("binary"),
                             "--device-language",
                             "Korean",
                             "--log",
                             Path(name + ".log").string(),
                             "--trace",
                             Path(name + ".trace").string()};
        // The list was taken by value, so the caller's copy stays as it was and can be passed
        // again, as the repeat test does.
        args.insert(args.begin(), common.begin(), common.end());
        return Run(args);
    }
    // Needs an earlier headless run under the same name. Tests that compare two runs give each its
    // own name to keep both sets of files.
    std::vector<std::string> Log(const std::string& name = "run") const {
        return systest::ReadLines(Path(name + ".log"));
    }
    std::vector<std::string> Trace(const std::string& name = "run") const {
        return systest::ReadLines(Path(name + ".trace"));
    }
    // The subcommand and its folder go in front of the verb: {"get", "Language"} becomes prefs
    // --data-dir <folder> get Language.
    systest::BinaryResult Prefs(const std::string& dataDir, Args words) {
        words.insert(words.begin(), {"prefs", "--data-dir", dataDir});
        return Run(words);
    }

    tv::TempFolder scratch_;
};

// The two runs differ only in their output file names, so equal files mean that neither the clock
// nor the paths leak into log or trace. The closing time follows from steps of a sixtieth of a
// second: 60 steps reach 1.000, and the 61st frame ends at 61/60 = 1.0167, printed as 1.017.
TEST_F(Runner, AHeadlessRunRepeatsLineForLine) {
    const Args args = {"--scene", "Arena", "--seed", "3", "--input", Fixture("binary.input")};
    const systest::BinaryResult a = Headless(args, "a");
    const systest::BinaryResult b = Headless(args, "b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(Log("a"), Log("b"));
    EXPECT_EQ(Trace("a"), Trace("b"));

    // Each run starts from a fresh store: the language is detected and stored every time, and
    // stored again by every localised text as it starts.
    EXPECT_THAT(Trace("a"), ElementsAre("0.000 scene 00.Boot", "0.000 store.set Language string KR",
                                        "0.000 scene Arena", "0.000 store.set Language string KR",
                                        "0.500 store.set Language string JP"));
    EXPECT_THAT(Log("a"), Contains("0.000 I [TextLocalization] SetText: KR"));
    EXPECT_THAT(Log("a"), Contains("0.500 I [TextLocalization] SetText: JP"));
    EXPECT_THAT(Log("a"), Contains("0.750 W [Input] press Locked: no active interactable button"));
    // "at 1 quit" acts in the frame that begins at 1.000, the 61st; the run stops after it.
    EXPECT_EQ(Log("a").back(), "1.017 I [App] stopped after 61 frames: quit command");
}

// The data folder is named explicitly so that the store outlives the run and the prefs process can
// read it afterwards.
TEST_F(Runner, SceneStartsAfterWhatTheBootSceneKeeps) {
    const std::string data = Path("data").string();
    const systest::BinaryResult r =
        Headless({"--scene", "Arena", "--frames", "2", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The arena's title found the settings store the boot scene made, and the store kept what
    // that store detected. The boot scene's own title was gone before it ever started.
    const std::vector<std::string> log = Log();
    // Counting is stricter than looking for a match: a title started in the boot scene as well
    // would log a second SetText line, and a plain search would still pass.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("SetText") != l.npos; }),
              1);
    EXPECT_THAT(log, Contains("0.000 I [TextLocalization] SetText: KR"));
    EXPECT_EQ(Prefs(data, {"get", "Language"}).out, "Language\tstring\tKR\n");

    // Without --scene the run stays in the boot scene, whose title starts.
    ASSERT_EQ(Headless({"--frames", "2"}, "boot").exitCode, 0);
    // The first write comes from detecting the language, the second from the title as it starts.
    // The separate run name keeps these files apart from those of the run above.
    EXPECT_THAT(Trace("boot"),
                ElementsAre("0.000 scene 00.Boot", "0.000 store.set Language string KR",
                            "0.000 store.set Language string KR"));
}

// Shared by two tests that read the arguments differently: one runs them as the complete command
// line, the other adds them to the common headless options.
struct Failure {
    Args args;
    int exitCode;
    std::string message;  // what the one line on stderr says
};

TEST_F(Runner, BadCommandLinesAndFilesGiveOneLineAndAnExitCode) {
    const std::string aFile = Path("a-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before any
    // run sees it. Being a regular file, it cannot serve as a folder, which makes every path below
    // it impossible to open.
    std::ofstream(aFile) << "not a folder\n";
    const std::string missing = Path("missing").string();
    // Cases that get far enough to log are given this file, because without --log the log goes to
    // stderr and would upset the count of lines there.
    const std::string log = Path("failure.log").string();
    // All rows expect exit code 2 except check-content, which ran properly and reports a problem
    // in the content with 1. On Linux, /dev/zero never reaches an end, so only a size limit can
    // stop the reading, while /dev/full opens normally and fails on writing, which exercises
    // errors that appear after a successful open.
    const Failure cases[] = {
        {{"--bogus"}, 2, "torvane: unknown option \"--bogus\""},
        {{"--headless", "--seed", "ten"}, 2, "--seed: expected a whole number"},
        {{"--headless", "--seconds", "1", "--frames", "1"}, 2, "cannot be used together"},
        {{"--headless", "--input", missing}, 2, "cannot read the input script"},
        {{"--headless", "--content", missing}, 2, "content folder \"" + missing + "\" not found"},
        {{"--headless", "--content", Fixture("binary"), "--log", aFile + "/x.log"},
         2,
         "--log: cannot write"},
        {{"--headless", "--content", Fixture("binary"), "--trace", aFile + "/x.trace"},
         2,
         "--trace: cannot write"},
        {{"--headless", "--content", Fixture("binary"), "--data-dir", aFile}, 2, "is a file"},
        {{"prefs", "rename", "a", "b"}, 2, "prefs: unknown verb \"rename\""},
        {{"check-content", "--content", Fixture("binary")}, 1, "check-content: 1 problem"},
        {{"--headless", "--content", Fixture("binary"), "--input", "/dev/zero"},
         2,
         "torvane: /dev/zero: larger than 4 MiB, the most an input script may hold"},
        {{"--headless", "--content", Fixture("binary"), "--log", log, "--trace", "/dev/full"},
         2,
         "torvane: --trace: cannot write \"/dev/full\": No space left on device"},
        {{"--headless", "--content", Fixture("binary"), "--log", log, "--screenshot", "/dev/full"},
         2,
         "torvane: --screenshot: cannot write /dev/full: No space left on device"},
        {{"--headless", "--content", Fixture("binary"), "--log", "/dev/full"},
         2,
         "torvane: --log: cannot write \"/dev/full\": No space left on device"},
    };
    for (const Failure& c : cases) {
        Args args = c.args;
        // Should one of them run after all, it stops at once.
        const bool subcommand = args[0] == "prefs" || args[0] == "check-content";
        // The subcommands are left as written, and so is the row that already has --frames, since
        // it tests that option's clash with --seconds.
        if (!subcommand && std::find(args.begin(), args.end(), "--frames") == args.end())
            args.insert(args.end(), {"--frames", "1"});
        const systest::BinaryResult r = Run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        // The rows hold only the telling part of a message, so this looks for a substring; the
        // line count that follows catches extra output.
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // prefs follows its one line with the usage.
        EXPECT_EQ(LineCount(r.err), c.args[0] == "prefs" ? 2 : 1) << r.err;
    }

    // A window run where no window can open says so, and what to run instead.
    const systest::BinaryResult r =
        systest::RunBinary({"--content", Fixture("binary"), "--frames", "1"}, Path("home"),
                           {{"SDL_VIDEODRIVER", "no-such-driver"}});
    // A missing display is a failure of the surroundings, not of the command line, hence 1 here
    // and not 2.
    EXPECT_EQ(r.exitCode, 1);
    // The reason in brackets is left open between these two checks; only the start and the advice
    // after it are fixed.
    EXPECT_THAT(r.err, StartsWith("torvane: no display to open the window on ("));
    EXPECT_THAT(r.err, HasSubstr("; run with --headless"));
    EXPECT_EQ(LineCount(r.err), 1) << r.err;

    // Nor does SDL's invisible driver stand in for a display that is not there, unless asked.
    const std::pair<std::string, std::string> displays[] = {
        {"", "torvane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {":987", "torvane: no display to open the window on (SDL chose its \"offscreen\" driver)"},
    };
    for (const auto& [display, message] : displays) {
        // The driver variable is blanked so that a value set on the test machine cannot pick the
        // driver. The first row passes empty strings for both display variables and expects them
        // to be reported as not set; the second names an X display on which no server is expected.
        const systest::BinaryResult none = systest::RunBinary(
            {"--content", Fixture("binary"), "--frames", "1"}, Path("home"),
            {{"DISPLAY", display},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", ""},
             // Where the display library looks for a Wayland server, and quietly finds none.
             {"XDG_RUNTIME_DIR", Path("home").string()}});
        EXPECT_EQ(none.exitCode, 1) << display;
        EXPECT_THAT(none.err, StartsWith(message));
        EXPECT_EQ(LineCount(none.err), 1) << none.err;
    }
}

TEST_F(Runner, HostileContentIsAContentErrorNamingTheFile) {
    const std::filesystem::path content = Path("content");
    std::filesystem::create_directories(content / "scenes");
    // The boot scene is needed even though the runs below ask for another scene, because a run
    // passes through it first. Its folder must exist already, as copy_file creates no parents.
    std::filesystem::copy_file(Fixture("binary/scenes/00.Boot.json"),
                               content / "scenes" / "00.Boot.json");
    std::string deep = R"({ "objects": [ )";
    // Each round opens an object and an array, so 50000 rounds plus the outer pair nest 100002
    // levels, far over the limit of 128. The closing loop balances them exactly, leaving depth as
    // the only thing wrong with the file.
    for (int i = 0; i < 50000; ++i)
        deep += R"({ "name": "c", "children": [ )";
    for (int i = 0; i < 50000; ++i)
        deep += "] }";
    std::ofstream(content / "scenes" / "Deep.json") << deep << " ] }";
    // A, B and C name an absolute path, a path that climbs out of the folder and a device, and are
    // refused for the form of the path. D is well formed and fails only because the file is
    // absent, so it gets a different message.
    std::ofstream(content / "scenes" / "Looks.json") << R"({ "objects": [
        { "name": "A", "components": [ { "type": "Animator", "states": "/etc/passwd" } ] },
        { "name": "B", "components": [ { "type": "Animator", "states": "../../../etc/passwd" } ] },
        { "name": "C", "components": [ { "type": "Animator", "states": "/dev/zero" } ] },
        { "name": "D", "components": [ { "type": "Animator", "states": "animations/nope.json" } ] }
    ] })";

    const systest::BinaryResult check = Run({"check-content", "--content", content.string()});
    EXPECT_EQ(check.exitCode, 1);
    const std::string scenes = content.generic_string() + "/scenes/";
    for (const std::string& line : {
             scenes + "Deep.json: arrays and objects nested deeper than 128 levels",
             scenes + "Looks.json: A: Animator.states: bad content file \"/etc/passwd\"",
             scenes + "Looks.json: B: Animator.states: bad content file \"../../../etc/passwd\"",
             scenes + "Looks.json: C: Animator.states: bad content file \"/dev/zero\"",
             scenes + "Looks.json: D: Animator.states: no file " + content.generic_string() +
                 "/animations/nope.json",
         })
        EXPECT_THAT(check.out, HasSubstr(line));
    // One problem from Deep.json and four from Looks.json make 5, so the copied boot scene must
    // add none. The findings go to stdout and this total to stderr.
    EXPECT_THAT(check.err, HasSubstr("check-content: 5 problems"));

    for (const std::string scene : {"Deep", "Looks"}) {
        // No --log is given, so stderr carries the log too; that is why only a substring is
        // checked here and not the number of lines.
        const systest::BinaryResult run =
            Run({"--headless", "--content", content.string(), "--scene", scene, "--frames", "1"});
        EXPECT_EQ(run.exitCode, 1) << scene;
        EXPECT_THAT(run.err, HasSubstr(scenes + scene + ".json: ")) << scene;
    }
}

TEST_F(Runner, AMalformedScriptLineStopsTheRunBeforeTheFirstFrame) {
    const systest::BinaryResult r = Headless({"--input", Fixture("malformed.input")});
    // The script counts as bad input to the command line, so the code is 2, where broken content
    // gives 1. The 3 in the message is the line within the script.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "torvane: " + Fixture("malformed.input") +
                         ":3: key: unknown key name \"NoSuchKey\"\n");
    EXPECT_THAT(Trace(), IsEmpty());
}

TEST_F(Runner, AFirstSceneThatCannotLoadEndsTheRunWithTheContentError) {
    // The scene name has to stay second in each row, because the loop builds the data folder's
    // name from it.
    const Failure cases[] = {
        {{"--scene", "Nowhere"}, 1, "unknown scene \"Nowhere\""},
        {{"--scene", "Broken"}, 1, "Broken.json: Settings: CommonFunc.Volume"},
    };
    for (const Failure& c : cases) {
        // A store for each case keeps anything the Broken run writes out of the one that is later
        // expected to be empty.
        const std::string data = Path("data-" + c.args[1]).string();
        Args args = c.args;
        args.insert(args.end(), {"--data-dir", data});
        const systest::BinaryResult r = Headless(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_THAT(r.err, StartsWith("torvane: "));
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_THAT(Log(), Contains(HasSubstr(c.message)));
    }
    // A name that names no scene fails before the boot scene writes anything.
    EXPECT_EQ(Prefs(Path("data-Nowhere").string(), {"list"}).out, "");

    // Without --log the log is on stderr, and its error line is the message.
    const systest::BinaryResult r =
        Run({"--headless", "--content", Fixture("binary"), "--scene", "Nowhere"});
    EXPECT_EQ(r.exitCode, 1);
    // The leading newline pins the error to the start of a line and requires an earlier log line
    // before it. The next check makes sure the message is not printed a second time in its
    // "torvane:" form.
    EXPECT_THAT(r.err, HasSubstr("\n0.000 E unknown scene \"Nowhere\""));
    EXPECT_THAT(r.err, Not(HasSubstr("torvane: unknown scene")));
}

TEST_F(Runner, PrefsReadsAndEditsTheStore) {
    const std::string data = Path("data").string();
    EXPECT_EQ(Prefs(data, {"set", "SaveScore", "int", "-1200"}).exitCode, 0);
    EXPECT_EQ(Prefs(data, {"set", "Language", "string", "JP"}).exitCode, 0);
    EXPECT_EQ(Prefs(data, {"set", "Note", "string", "two\twords"}).exitCode, 0);
    // Keys come out sorted, not in the order they were set. The tab inside Note is printed as a
    // backslash and a t, so real tabs only ever separate the three fields.
    EXPECT_EQ(Prefs(data, {"list"}).out,
              "Language\tstring\tJP\nNote\tstring\ttwo\\twords\nSaveScore\tint\t-1200\n");
    EXPECT_EQ(Prefs(data, {"get", "SaveScore"}).out, "SaveScore\tint\t-1200\n");
    EXPECT_EQ(Prefs(data, {"delete", "SaveScore"}).exitCode, 0);
    const systest::BinaryResult gone = Prefs(data, {"get", "SaveScore"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_THAT(gone.err, HasSubstr("no key \"SaveScore\""));
    // A fraction is refused for an int and nothing is stored: Graphics is missing from the list
    // printed after the game run.
    EXPECT_EQ(Prefs(data, {"set", "Graphics", "int", "1.5"}).exitCode, 2);

    // A game run sees what prefs wrote, and prefs sees what the game wrote.
    ASSERT_EQ(Headless({"--scene", "Arena", "--data-dir", data, "--input", Fixture("binary.input")})
                  .exitCode,
              0);
    // The stored JP wins over the Korean device language that every headless run here passes. The
    // time matters, since the script switches to JP only at 0.500.
    EXPECT_THAT(Log(), Contains("0.000 I [TextLocalization] SetText: JP"));
    EXPECT_EQ(Prefs(data, {"list"}).out, "Language\tstring\tJP\nNote\tstring\ttwo\\twords\n");

    EXPECT_EQ(Prefs(data, {"clear"}).exitCode, 0);
    EXPECT_EQ(Prefs(data, {"list"}).out, "");

    // Without --data-dir it is the user's data folder.
    EXPECT_EQ(Run({"prefs", "set", "ClearStage", "int", "3"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("home") / "xdg" / "torvane" / "save.db"));
    // ClearStage alone is listed, which shows that this store is separate from the one in the data
    // folder used above.
    EXPECT_EQ(Run({"prefs", "list"}).out, "ClearStage\tint\t3\n");
}

}  // namespace
