/*
 * Runs the application in this process on fixture content and judges it by what it leaves behind:
 * the exit code, the error stream, the log file and the screenshots. Start adds the shared
 * options, calls Run and reads the log back into an Outcome; Load turns a PNG into pixels that can
 * be compared. The tests cover sound with and without a device, equal pixels from a window and a
 * headless run, and the messages of a screenshot that fails. Logs, data and screenshots go to a
 * temporary folder made afresh for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/TempFolder.h"
#include "tests/support/FileLines.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using testsupport::ReadLines;

struct Outcome {
    int exitCode = -1;
    std::string err;
    std::vector<std::string> log;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::vector<int> At(int x, int y) const {  // from the top-left
        // Rows lie one after another, three bytes a pixel: with a width of 1280, pixel (100, 100)
        // starts at (100 * 1280 + 100) * 3 = 384300. There is no range check, so x and y must lie
        // inside the picture.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture Load(const std::filesystem::path& png) {
    Picture p;
    int channels = 0;
    // The last argument makes stb deliver three channels whatever the file holds, which is what At
    // counts on. When the file cannot be read, rgb stays empty.
    if (uint8_t* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3)) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// Runs of the runner in this process, in a window of SDL's offscreen driver (no display
// needed), on the runner's fixture content.
class WindowRun : public ::testing::Test {
protected:
    // The final 0 keeps a driver that the environment already names, so the suite can be run on
    // another one.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder_.Create("torvane-window-test-", error)) << error;
    }
    // The name picks the log file, so runs of one test that must not share a log need different
    // names. The data folder is the same for all runs of a test.
    Outcome Start(std::vector<std::string> args, const std::string& name = "run") {
        const std::string log = (folder_.path() / (name + ".log")).string();
        args.insert(args.end(), {"--log", log, "--data-dir", (folder_.path() / "data").string(),
                                 "--device-language", "English"});
        tv::AppConfig config;
        config.bootScene = "Boot";
        config.title = "Torvane";
        config.version = "9.9.9";
        config.contentFolder = std::string(TORVANE_FIXTURES_DIR) + "/app/content";
        tv::Application app(config);
        std::ostringstream out, err;
        Outcome r;
        r.exitCode = app.Run(args, out, err);
        r.err = err.str();
        r.log = ReadLines(log);
        return r;
    }
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }

    tv::TempFolder folder_;
};

TEST_F(WindowRun, RunsItsFramesWithTheSoundDeviceOrSilentWithOneWarning) {
    struct Case {
        const char* driver;
        std::string soundLine;
    };
    const Case cases[] = {
        {"dummy", "0.000 I [AudioSystem] audio device open at 44100 Hz"},
        {"no-such-driver", "0.000 W [AudioSystem] no audio device ("},
    };
    for (const Case& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        const Outcome r = Start({"--scene", "View", "--frames", "5"});
        // Unset before the first assertion, because a failing ASSERT returns at once and would
        // leave the driver set for later tests.
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_THAT(r.log, Contains(StartsWith("0.000 I [App] Torvane 9.9.9: window, seed ")));
        EXPECT_THAT(r.log, Contains(StartsWith("0.000 I [App] window 1280x720 (1280x720 pixels)")));
        // Exactly one line from the audio system, whether the device opened or not. Both cases log
        // to run.log, so the second count holds only if a run starts its log anew.
        EXPECT_EQ(
            std::count_if(r.log.begin(), r.log.end(),
                          [](const std::string& l) { return l.find("[AudioSystem]") != l.npos; }),
            1);
        EXPECT_THAT(r.log, Contains(StartsWith(c.soundLine))) << c.driver;
        EXPECT_THAT(r.log.back(), HasSubstr("I [App] stopped after 5 frames: frame limit"));
    }
}

TEST_F(WindowRun, AWindowAndAHeadlessRunShootTheSameFrame) {
    for (const char* kind : {"window", "headless"}) {
        std::vector<std::string> args = {"--scene",         "View",
                                         "--fixed-dt",      "0.025",
                                         "--screenshot",    Path(std::string(kind) + "/shot.png"),
                                         "--screenshot-at", "0.05"};
        // The kind names both the log and the screenshot's subfolder. The test makes neither
        // subfolder, so the run has to create them.
        if (std::string(kind) == "headless") args.push_back("--headless");
        const Outcome r = Start(args, kind);
        ASSERT_EQ(r.exitCode, 0) << kind << ": " << r.err;
        // Frames at 0, 0.025 and 0.05; the run was for the screenshot and ends with it.
        EXPECT_THAT(r.log, Contains("0.075 I [App] screenshot of the frame at 0.050 s: " +
                                    Path(std::string(kind) + "/shot.png")));
        EXPECT_EQ(r.log.back(), "0.075 I [App] stopped after 3 frames: screenshot taken");
    }
    const Picture window = Load(Path("window/shot.png"));
    const Picture headless = Load(Path("headless/shot.png"));
    ASSERT_EQ(window.width, 1280);
    ASSERT_EQ(window.height, 720);
    // The camera's background, and the interface's red square in the top-left corner.
    EXPECT_EQ(window.At(640, 400), (std::vector<int>{51, 102, 153}));
    EXPECT_EQ(window.At(100, 100), (std::vector<int>{255, 0, 0}));
    // Red at x = 100 and background again at x = 210, so the square's right edge lies between the
    // two.
    EXPECT_EQ(window.At(210, 100), (std::vector<int>{51, 102, 153}));
    // Compares 1280 * 720 * 3 = 2764800 bytes. A headless picture that did not load has no bytes
    // and fails here too.
    EXPECT_TRUE(window.rgb == headless.rgb);
}

TEST_F(WindowRun, AScreenshotThatCannotBeTakenFailsTheRun) {
    // A plain file where the path needs a folder: nothing can be created beneath it, whatever
    // rights the test runs with.
    std::ofstream(Path("a-file")) << "not a folder\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // The first run is too short: three frames of 1/60 s make 0.050 s, well before 2 s. The second
    // sets no frame limit, so it has to end on the failure itself. The exit codes tell the two
    // apart.
    const Case cases[] = {
        {{"--screenshot", Path("late.png"), "--screenshot-at", "2", "--frames", "3"},
         1,
         "torvane: --screenshot: the run ended at 0.050 s, before the frame at 2 s\n"},
        {{"--screenshot", Path("a-file/shot.png")},
         2,
         "torvane: --screenshot: cannot write \"" + Path("a-file/shot.png") + "\"\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--scene", "View"});
        const Outcome r = Start(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(r.err, c.message);
    }
    // Nothing is left where the late one would have gone.
    EXPECT_FALSE(std::filesystem::exists(Path("late.png")));
}

}  // namespace
