#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/TempFolder.h"
#include "engine/app/WindowPlatform.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

void PushWindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// What the game looked like from outside while the window was away.
struct Away {
    std::atomic<int> pausedChannels{-1};
};

// Comes back after a while, from SDL's timer thread: the main thread is waiting meanwhile.
Uint32 ComeBack(Uint32 /*interval*/, void* away) {
    static_cast<Away*>(away)->pausedChannels = Mix_Paused(-1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

// A window of SDL's offscreen driver with the engine's world in it, and the sound device of
// SDL's dummy driver, which plays in real time like a real one.
class WindowPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(folder_.Create("torvane-window-", error)) << error;
        ASSERT_TRUE(tv::WavWriter::WriteTone(Path("Music.wav"), 2, 440, 44100));
        level_ = tv::Log::Level();
        tv::Log::SetLevel(tv::LogLevel::Info);
        tv::Log::OpenFile(Path("run.log"));  // the terminal stays gtest's
        tv::Log::SetCapture(
            [this](tv::LogLevel, std::string_view line) { log_.emplace_back(line); });

        ASSERT_TRUE(window_.Open(error)) << error;
        tv::EngineServices::Settings settings;
        settings.clipFolder = folder_.path();
        settings.headless = false;
        ASSERT_TRUE(tv::EngineServices::Add(world_, settings, error)) << error;
        window_.SetScreenshots(&shots_);
        ASSERT_TRUE(window_.Attach(world_, error)) << error;
        loop_ = std::make_unique<tv::FrameLoop>(world_, window_, *world_.GetSystem<tv::Input>());
    }
    void TearDown() override {
        window_.Detach(world_);
        tv::Log::SetCapture(nullptr);
        tv::Log::SetLevel(level_);
        tv::Log::UseStderr();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }

    tv::TempFolder folder_;
    std::vector<std::string> log_;
    tv::LogLevel level_ = tv::LogLevel::Warning;
    tv::ScreenshotTaker shots_;
    tv::WindowPlatform window_{{}};
    tv::World world_;
    std::unique_ptr<tv::FrameLoop> loop_;
};

TEST_F(WindowPlatform, TimeAndMusicStandStillUntilTheWindowIsBack) {
    ASSERT_TRUE(world_.GetSystem<tv::AudioSystem>()->deviceOpen());
    auto* music = world_.CreateObject("Music").AddComponent<tv::AudioPlayer>();
    music->clip = "Music";
    music->loop = true;
    music->Play();
    loop_->LimitFrames(2);
    loop_->Run();
    ASSERT_TRUE(music->isPlaying());

    // Focus goes for a third of a second; the next frame waits for it to come back.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    Away away;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_AddTimer(300, &ComeBack, &away);
    const double before = world_.time().unscaledTime();
    loop_->LimitFrames(3);
    loop_->Run();
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    // The time away is not game time: the frame after it is an ordinary one (a stall would
    // have been a capped 0.1 s), so no fade or routine jumps ahead.
    EXPECT_NEAR(world_.time().unscaledTime() - before, tv::FrameClock::kFirstDelta, 1e-9);
    EXPECT_EQ(away.pausedChannels, 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_THAT(log_, Contains(HasSubstr("I [App] suspended: the window lost focus")));
    EXPECT_THAT(log_, Contains(HasSubstr("I [App] resumed")));
}

TEST_F(WindowPlatform, ClosingTheWindowEndsTheRunBeforeAnotherFrame) {
    loop_->LimitFrames(3);
    loop_->Run();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop_->LimitFrames(100);
    EXPECT_EQ(loop_->Run(), tv::FrameLoop::Stop::WindowClosed);
    EXPECT_EQ(loop_->framesRun(), 3u);
}

TEST_F(WindowPlatform, F12SavesTheFrameOnScreenInTheDataFolder) {
    shots_.SetFolder(Path("data/screenshots"));
    loop_->LimitFrames(1);
    loop_->Run();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&key);
    SDL_PushEvent(&key);  // twice within a second: a name of its own each
    loop_->LimitFrames(2);
    loop_->Run();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path("data/screenshots")))
        files.push_back(entry.path().filename().string());
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& f : files)
        EXPECT_THAT(f, MatchesRegex("torvane-[0-9]{8}-[0-9]{6}(-2)?\\.png"));
    EXPECT_THAT(log_, Contains(HasSubstr("I [App] screenshot " + Path("data/screenshots/"))));
}

}  // namespace
