#include "engine/app/GameSession.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/app/DeviceLanguage.h"
#include "engine/app/EngineServices.h"
#include "engine/app/ExitCode.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPlatform.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/WebPlatform.h"
#else
#include "engine/app/WindowPlatform.h"
#endif
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/DataFolder.h"

namespace tv {

GameSession::GameSession(const AppConfig& config, const RunOptions& options, std::ostream& err)
    : config_(config), options_(options), err_(err), savedLevel_(Log::Level()) {}

GameSession::~GameSession() {
    // What the platform put into the world (the renderer's part) goes first; the world's
    // teardown still logs (OnDestroy handlers), so the log outlives it.
    if (world_ && platform_) platform_->Detach(*world_);
    Log::SetHeld(false);
    world_.reset();
    content_.reset();
    if (timeSourceSet_) Log::SetTimeSource(nullptr);
    if (logOpened_) Log::UseStderr();
    Log::SetLevel(savedLevel_);
}

void GameSession::Report(std::string_view message) {
    size_t start = 0;
    while (start <= message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        err_ << "torvane: " << message.substr(start, end - start) << '\n';
        start = end + 1;
    }
    err_.flush();
}

bool GameSession::Fail(int code, std::string_view message) {
    if (!message.empty()) Report(message);
    exitCode_ = code;
    return false;
}

int GameSession::Run() {
    if (Start()) Play();
    return Finish();
}

bool GameSession::Start() {
    return MakePlatform() && ReadScript() && FindContent() && OpenLog() && OpenPlatform() &&
           BuildWorld() && Boot();
}

int GameSession::Finish() {
    loop_.reset();
    CheckScreenshot();
    Log::Flush();
    CheckLog();
    return exitCode_;
}

void GameSession::CheckLog() {
    if (!logOpened_ || Log::FileError().empty()) return;
    // Whatever else went wrong was written to that file too: this line is all that is left.
    const int code = exitCode_ == ExitCode::kOk ? ExitCode::kUsage : exitCode_;
    Fail(code, fmt::format("--log: cannot write \"{}\": {}", options_.logFile, Log::FileError()));
}

bool GameSession::MakePlatform() {
    if (options_.headless) {
        fixedDelta_ = options_.fixedDt.value_or(HeadlessPlatform::kDefaultDelta);
        auto headless = std::make_unique<HeadlessPlatform>(fixedDelta_);
        headless_ = headless.get();
        platform_ = std::move(headless);
        return true;
    }
    // A window measures its frames unless told a fixed delta.
    fixedDelta_ = options_.fixedDt.value_or(0);
    ScreenPlatform::Settings settings;
    settings.title = config_.title;
    settings.fixedDelta = fixedDelta_;
    settings.controls = config_.controls;
    settings.renderer.spriteFolder = config_.spriteFolder;
    auto window = std::make_unique<ScreenPlatform>(std::move(settings));
    window_ = window.get();
    platform_ = std::move(window);
    return true;
}

bool GameSession::PrepareScreenshot() {
    const std::string& file = options_.screenshotFile;
    if (file.empty()) return true;
    // As the log file does, the screenshot makes its folder, and a file that cannot be
    // written is told before anything runs, not at the end of a long run.
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!std::ofstream(file, std::ios::binary | std::ios::app))
        return Fail(ExitCode::kUsage, fmt::format("--screenshot: cannot write \"{}\"", file));
    // Without a limit of its own the run is for the screenshot, and ends with it.
    const bool stopAfter = !options_.seconds && !options_.frames;
    shots_.Schedule(file, options_.screenshotAt.value_or(0), stopAfter);
    return true;
}

bool GameSession::PrepareFrameStats() {
    const std::string& file = options_.frameStatsFile;
    if (file.empty()) {
        frameStats_.KeepOnlyRecent();
        return true;
    }
    // Told before the first frame, not after a long run, as a screenshot's file is.
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!std::ofstream(file, std::ios::trunc))
        return Fail(ExitCode::kUsage, fmt::format("--frame-stats: cannot write \"{}\"", file));
    return true;
}

void GameSession::WriteFrameStats() {
    if (options_.frameStatsFile.empty()) return;
    std::string error;
    if (!frameStats_.Write(options_.frameStatsFile, error)) Fail(ExitCode::kUsage, error);
}

bool GameSession::OpenPlatform() {
    if (!PrepareScreenshot() || !PrepareFrameStats()) return false;
    std::string error;
    if (window_ && !window_->Open(error)) return Fail(ExitCode::kFailed, error);
    if (headless_ && shots_.scheduled() && !headless_->OpenOffscreen(error))
        return Fail(ExitCode::kFailed,
                    fmt::format("--screenshot: cannot draw without a screen here: {}", error));
    platform_->SetScreenshots(&shots_);
    platform_->SetFrameStats(&frameStats_);
    return true;
}

bool GameSession::ReadScript() {
    if (options_.inputFile.empty()) return true;
    std::string error;
    if (!script_.Load(options_.inputFile, error)) return Fail(ExitCode::kUsage, error);
    return true;
}

bool GameSession::FindContent() {
    const bool given = !options_.contentDir.empty();
    contentFolder_ = given ? std::filesystem::path(options_.contentDir) : config_.contentFolder;
    std::error_code ec;
    if (std::filesystem::is_directory(contentFolder_, ec)) return true;
    return Fail(given ? ExitCode::kUsage : ExitCode::kFailed,
                fmt::format("content folder \"{}\" not found", contentFolder_.string()));
}

bool GameSession::OpenLog() {
    if (!options_.logFile.empty()) {
        if (!Log::OpenFile(options_.logFile))
            return Fail(ExitCode::kUsage,
                        fmt::format("--log: cannot write \"{}\"", options_.logFile));
        logOpened_ = true;
    }
    Log::SetLevel(options_.logLevel);
    Log::SetHeld(true);
    return true;
}

bool GameSession::PrepareDataFolder(std::filesystem::path& folder) {
    std::string error;
    if (!options_.dataDir.empty()) {
        // A folder named on the command line that cannot hold the store is a bad command
        // line, not something to paper over with a store in memory.
        folder = options_.dataDir;
        if (DataFolder::Create(folder, error)) return true;
        return Fail(ExitCode::kUsage, "--data-dir: " + error);
    }
    if (platform_->headless()) {
        // Every headless run without --data-dir starts from a clean install, so that two
        // runs with the same seed and input are identical and none touches the player's save.
        if (scratchData_.Create("torvane-data-", error)) {
            folder = scratchData_.path();
            return true;
        }
        return Fail(ExitCode::kFailed, "data folder: " + error);
    }
    // The player's own folder. Without one the run goes on with a store in memory, as it does
    // when the save file itself cannot be used.
    folder = DataFolder::Locate({}, error);
    if (folder.empty()) Log::Error("[App] {}; settings will not be kept this run", error);
    return true;
}

bool GameSession::OpenTrace(Trace& trace) const {
    // As the log file does, the trace makes its folder: "--trace out/run1.trace" just works.
    const std::filesystem::path parent = std::filesystem::path(options_.traceFile).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return trace.Open(options_.traceFile);
}

bool GameSession::BuildWorld() {
    content_ = std::make_unique<ContentLibrary>(contentFolder_);
    world_ = std::make_unique<World>();
    World& world = *world_;
    Log::SetTimeSource([&world] { return world.time().unscaledTime(); });
    timeSourceSet_ = true;
    world.trace().SetTimeSource([&world] { return world.time().unscaledTime(); });
    if (!options_.traceFile.empty() && !OpenTrace(world.trace()))
        return Fail(ExitCode::kUsage,
                    fmt::format("--trace: cannot write \"{}\"", options_.traceFile));

    // A fixed delta makes the wall clock simulated too, so wall-clock features repeat.
    if (fixedDelta_ > 0) world.SetClock(std::make_unique<SimulatedClock>());
    const uint64_t seed = options_.seed.value_or(
        platform_->headless() ? 1 : static_cast<uint64_t>(SystemClock().NowMicros()));
    world.random().Seed(seed);

    EngineServices::Settings settings;
    settings.contentFolder = contentFolder_;
    settings.clipFolder = config_.clipFolder;
    settings.headless = platform_->headless();
    settings.version = config_.version;
    // The game maps the name onto its languages; the engine passes it on as given.
    settings.deviceLanguage = options_.deviceLanguage.empty() ? DeviceLanguage::FromEnvironment()
                                                              : options_.deviceLanguage;
    settings.scenes = content_.get();
    if (!PrepareDataFolder(settings.dataFolder)) return false;
    std::string error;
    if (!EngineServices::Add(world, settings, error)) return Fail(ExitCode::kFailed, error);
    input_ = world.GetSystem<Input>();
    // F12's screenshots go beside the save, where the player's own files are.
    if (!platform_->headless() && !settings.dataFolder.empty())
        shots_.SetFolder(settings.dataFolder / "screenshots");

    Log::Info("[App] {} {}: {}, seed {}, {}", config_.title, config_.version,
              platform_->headless() ? "headless" : "window", seed,
              fixedDelta_ > 0 ? fmt::format("{:.6g} s frames", fixedDelta_) : "measured frames");
    if (!platform_->Attach(world, error)) return Fail(ExitCode::kFailed, error);
    if (options_.autoplay) InstallAutoplay();
    return true;
}

void GameSession::InstallAutoplay() {
    if (!config_.installAutoplay) {
        Log::Warning("[App] --autoplay: this build has no bot yet");
        return;
    }
    // Last of the systems, so that the bot reads each frame once everything else has had it.
    config_.installAutoplay(*world_);
}

bool GameSession::Boot() {
    std::string error;
    const std::string& first = options_.scene;
    // A mistyped --scene is told before anything runs: loading an unknown scene fails with the
    // content's own message and leaves the world (and the player's store) untouched.
    bool ok = first.empty() || content_->SceneExists(first) || world_->LoadSceneNow(first, &error);
    // --scene still starts from the boot scene: what it creates to survive scene loads (the
    // settings, the sound manager, the scene manager) must exist before any scene uses it.
    ok = ok && world_->LoadSceneNow(config_.bootScene, &error) &&
         (first.empty() || first == config_.bootScene || world_->LoadSceneNow(first, &error));
    if (ok) return true;
    // The world has logged why; on stderr that line is the message, so it is not repeated.
    return Fail(ExitCode::kFailed, logOpened_ ? error : std::string_view{});
}

void GameSession::Play() {
    while (PlayFrame()) {
    }
}

bool GameSession::PlayFrame() {
    if (!loop_) {
        loop_ = std::make_unique<FrameLoop>(*world_, *platform_, *input_);
        if (!options_.inputFile.empty()) loop_->SetScript(&script_);
        if (options_.frames) loop_->LimitFrames(*options_.frames);
        if (options_.seconds) loop_->LimitSeconds(*options_.seconds);
        loop_->SetFrameStats(&frameStats_);
        Log::Flush();  // what the boot said, before the first frame
    }
    if (platform_->suspended()) {
        platform_->PumpEvents(*input_);
        if (platform_->suspended()) return true;
    }
    const FrameLoop::Stop why = loop_->Frame();
    if (why == FrameLoop::Stop::Running) return true;
    Log::Info("[App] stopped after {} frames: {}", loop_->framesRun(), FrameLoop::Describe(why));
    WriteFrameStats();
    if (why == FrameLoop::Stop::TraceFailed)
        Fail(ExitCode::kUsage, fmt::format("--trace: cannot write \"{}\": {}", options_.traceFile,
                                           world_->trace().writeError()));
    return false;
}

void GameSession::CheckScreenshot() {
    if (!shots_.scheduled() || shots_.taken()) return;
    // Nothing of this run is in the file made to check that it could be written.
    std::error_code ec;
    if (std::filesystem::is_regular_file(shots_.file(), ec) &&
        std::filesystem::file_size(shots_.file(), ec) == 0)
        std::filesystem::remove(shots_.file(), ec);
    if (exitCode_ != ExitCode::kOk) return;  // the run failed before, and said why
    if (!shots_.error().empty()) {
        // A file named on the command line that cannot be written is the command line's
        // fault; the log on stderr has already said it in the one line.
        const int code = shots_.fileFailed() ? ExitCode::kUsage : ExitCode::kFailed;
        Fail(code, logOpened_ ? shots_.error() : std::string_view{});
        return;
    }
    Fail(ExitCode::kFailed,
         fmt::format("--screenshot: the run ended at {:.3f} s, before the frame at {} s",
                     world_->time().unscaledTime(), options_.screenshotAt.value_or(0)));
}

}  // namespace tv
