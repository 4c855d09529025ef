/*
 * Checks tv::InputScript in both of its steps: Parse or Load turns text into a list of timed
 * commands or one error message, and DispatchUntil hands the commands that are due to an Input.
 * Messages are compared in full, so a changed wording in the parser has to be changed here as
 * well. The dispatch test runs a real World frame by frame, with the script dispatched before each
 * Step. The file tests use the real file system: they rely on /tmp and /dev/zero and write one
 * file into the temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

struct Bad {
    const char* text;
    const char* error;
};

TEST(InputScript, ReportsTheFirstBadLineWithItsNumber) {
    const Bad cases[] = {
        {"at 1 key J\njump 2", "s.txt:2: expected \"at TIME COMMAND\", found \"jump\""},
        {"# intro\n\nat", "s.txt:3: missing time after \"at\""},
        {"at soon key J", "s.txt:1: bad time \"soon\": expected seconds from the start, 0 or more"},
        {"at -1 key J", "s.txt:1: bad time \"-1\": expected seconds from the start, 0 or more"},
        {"at inf quit", "s.txt:1: bad time \"inf\": expected seconds from the start, 0 or more"},
        {"at 1", "s.txt:1: missing command after the time: expected key, axis, press or quit"},
        {"at 1 jump", "s.txt:1: unknown command \"jump\": expected key, axis, press or quit"},
        {"at 1 key", "s.txt:1: key: missing key name"},
        {"at 1 key Hyper", "s.txt:1: key: unknown key name \"Hyper\""},
        {"at 1 axis 1", "s.txt:1: axis: expected two values, horizontal and vertical"},
        {"at 1 axis 1 0 0", "s.txt:1: axis: expected two values, horizontal and vertical"},
        {"at 1 axis 1.5 0", "s.txt:1: axis: value 1.5 is outside -1..1"},
        {"at 1 axis 0 left", "s.txt:1: axis: bad value \"left\": expected a number from -1 to 1"},
        {"at 1 press   # nobody", "s.txt:1: press: missing object name"},
        {"at 1 quit now", "s.txt:1: quit: unexpected \"now\""},
        {"at 2 key J\r\nat 1.5 key K", "s.txt:2: time 1.5 is before the time 2 of line 1"},
        {"at 1 key Hy\x1b[2Kper", "s.txt:1: key: unknown key name \"Hy\\x1b[2Kper\""},
    };
    for (const Bad& c : cases) {
        tv::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed parse must leave no commands behind, not even good ones read before the bad
        // line: in the first case "at 1 key J" is valid and still has to be gone.
        EXPECT_TRUE(script.commands().empty());
    }
}

TEST(InputScript, ReadsEveryCommandWithCommentsAndNamesWithSpaces) {
    const char* text =
        "# a scripted fight\n"
        "  at 0 key j   # the sword\n"
        "at 0.5 key ;\n"
        "at 0.5 axis -1 +0.25\n"
        "at 1 press Btn Sword #2\n"
        "at 1 press Zombie#3\n"
        "at 2.25 quit\n";
    tv::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "s.txt", error)) << error;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].key, tv::Key::J);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].key, tv::Key::Semicolon);
    EXPECT_EQ(c[2].kind, tv::InputScript::Kind::Axis);
    EXPECT_EQ(c[2].axes, tv::Vec2(-1.0f, 0.25f));
    // A '#' after a space starts a comment, so " #2" is cut off together with the space before it.
    // In "Zombie#3" the '#' stands inside a word and stays part of the name.
    EXPECT_EQ(c[3].object, "Btn Sword");
    EXPECT_EQ(c[4].object, "Zombie#3");
    EXPECT_EQ(c[5].kind, tv::InputScript::Kind::Quit);
    EXPECT_DOUBLE_EQ(c[5].time, 2.25);
}

TEST(InputScript, EachCommandActsInTheFirstFrameAtOrAfterItsTime) {
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("at 0 key J\nat 0.5 key K\nat 0.51 axis 1 0\nat 1 quit", "s", error));
    // Each frame that reports the key as newly down is collected, so the checks below also prove
    // that the press is reported once and not repeated.
    std::vector<int> downJ, downK;
    int axisFrame = 0, quitFrame = 0;
    for (int frame = 1; frame <= 120 && !quitFrame; ++frame) {
        const double dt = 1.0 / 60.0;
        // The time passed is the one at which the coming Step will end, so a command acts in the
        // frame that reaches its time. Dispatching after Step would make it a frame late.
        if (script.DispatchUntil(world.time().unscaledTime() + dt, input)) quitFrame = frame;
        world.Step(dt);
        if (input.GetKeyDown(tv::Key::J)) downJ.push_back(frame);
        if (input.GetKeyDown(tv::Key::K)) downK.push_back(frame);
        if (!axisFrame && input.GetAxis("Horizontal") == 1.0f) axisFrame = frame;
    }
    EXPECT_EQ(downJ, std::vector<int>{1});
    EXPECT_EQ(downK, std::vector<int>{30});  // 30 frames of 1/60 end at 0.5
    // Frame 30 ends at 0.5, short of 0.51, and frame 31 ends at about 0.517.
    EXPECT_EQ(axisFrame, 31);
    EXPECT_EQ(quitFrame, 60);
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, AnUnreadableFileIsAnError) {
    tv::InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot read the input script");
    // On Linux a directory can be opened for reading but not read, so this fails at a later point
    // than a missing file does.
    EXPECT_FALSE(script.Load("/tmp", error));
    EXPECT_EQ(error, "/tmp: cannot read the input script");
    EXPECT_FALSE(script.Load("/nonexistent/two\nlines", error));
    EXPECT_EQ(error, "/nonexistent/two\\x0alines: cannot read the input script");
}

TEST(InputScript, ReadingStopsAtTheSizeLimit) {
    // The process id keeps test runs at the same time from writing to each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("torvane-script-" + std::to_string(getpid()) + ".input");
    const std::string quit = "at 1 quit\n";
    struct Case {
        std::filesystem::path file;
        size_t bytes;  // of the file written, when there is one to write
        bool ok;
    } cases[] = {
        {file, tv::InputScript::kMaxBytes, true},
        {file, tv::InputScript::kMaxBytes + 1, false},
        {"/dev/zero", 0, false},  // never ends: read until the limit, then refused
    };
    for (const Case& c : cases) {
        // The newlines fill up whatever the ten bytes of the quit line leave, so the file has
        // exactly the wanted size and holds a single command. The temporary stream is closed at
        // the end of this statement, before Load opens the file.
        if (c.bytes) std::ofstream(c.file) << std::string(c.bytes - quit.size(), '\n') << quit;
        tv::InputScript script;
        std::string error;
        EXPECT_EQ(script.Load(c.file, error), c.ok) << c.file << " " << error;
        if (c.ok) {
            EXPECT_EQ(script.commands().size(), 1u);
        } else {
            EXPECT_EQ(error,
                      c.file.string() + ": larger than 4 MiB, the most an input script may hold");
            EXPECT_TRUE(script.commands().empty());
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
