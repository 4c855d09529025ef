#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/app/AppConfig.h"
#include "engine/app/FrameStats.h"
#include "engine/app/RunOptions.h"
#include "engine/app/ScreenPlatform.h"
#include "engine/app/ScreenshotTaker.h"
#include "engine/app/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace tv {

class ContentLibrary;
class FrameLoop;
class HeadlessPlatform;
class Input;
class Platform;
class Trace;
class World;

// One run of the game: opens the log and trace, reads the input script, opens the window (or
// stays headless), builds the world with the engine's systems and the platform's, loads the
// first scene and drives the frames, taking the screenshot asked for. The log's global
// settings are put back as they were when it ends.
class GameSession {
public:
    GameSession(const AppConfig& config, const RunOptions& options, std::ostream& err);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // The exit code: everything that can go wrong before the first frame is reported on
    // err in one message.
    int Run();

    // The same run a frame at a time, for a host that calls back once a frame (the browser):
    // Start until the first frame (false when the run cannot start), PlayFrame until it
    // returns false, then Finish for the exit code.
    bool Start();
    bool PlayFrame();
    int Finish();
    World* world() const { return world_.get(); }
    const Platform* platform() const { return platform_.get(); }

private:
    bool MakePlatform();
    bool ReadScript();
    bool FindContent();
    bool OpenLog();
    bool PrepareScreenshot();
    bool PrepareFrameStats();
    void WriteFrameStats();
    bool OpenPlatform();
    bool BuildWorld();
    bool OpenTrace(Trace& trace) const;
    bool PrepareDataFolder(std::filesystem::path& folder);
    void InstallAutoplay();
    bool Boot();
    void Play();
    // A screenshot asked for and not written fails the run (and leaves no empty file).
    void CheckScreenshot();
    // A log file that stopped taking lines fails the run, as a trace file does.
    void CheckLog();
    // Writes the message and remembers the exit code.
    bool Fail(int code, std::string_view message);
    void Report(std::string_view message);

    const AppConfig& config_;
    const RunOptions& options_;
    std::ostream& err_;
    int exitCode_ = 0;

    double fixedDelta_ = 0;  // 0 when frames are measured
    InputScript script_;
    std::filesystem::path contentFolder_;
    TempFolder scratchData_;
    ScreenshotTaker shots_;
    FrameStats frameStats_;
    std::unique_ptr<Platform> platform_;
    ScreenPlatform* window_ = nullptr;  // the platform, when it is one of these
    HeadlessPlatform* headless_ = nullptr;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<World> world_;
    std::unique_ptr<FrameLoop> loop_;
    Input* input_ = nullptr;

    LogLevel savedLevel_;
    bool logOpened_ = false;
    bool timeSourceSet_ = false;
};

}  // namespace tv
