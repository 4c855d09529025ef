/*
 * Gives the audio tests a world whose AudioSystem reads clips from a temporary folder, and records
 * the clips started and the warnings logged. A test writes tones with MakeClip, attaches them with
 * AddPlayer and steps the world with Frames or FramesUntilSilent, so sound lengths are counted in
 * frames of 1/60 s: 0.25 s is 15 frames.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A world with an audio system reading tone clips from a fresh folder, and the trace and
// the log captured.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so afterwards this string is the name of the new
        // folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        audio = &world.AddSystem<AudioSystem>();
        audio->SetClipFolder(folder);
        world.trace().SetCapture([this](std::string_view l) { trace.emplace_back(l); });
        world.trace().SetTimeSource([this] { return world.time().unscaledTime(); });
        // Lower levels are dropped, so tests can count entries in log without informational lines
        // getting in.
        Log::SetCapture([this](LogLevel level, std::string_view l) {
            if (level >= LogLevel::Warning) log.emplace_back(l);
        });
    }
    void TearDown() override {
        // The capture is global and holds a pointer to this fixture, so it must go before the
        // fixture does.
        Log::SetCapture(nullptr);
        std::filesystem::remove_all(folder);
    }

    // A tone clip of exactly this many seconds.
    void MakeClip(const std::string& name, double seconds, int rate = 22050) {
        std::string error;
        ASSERT_TRUE(WavWriter::WriteTone(File(name), seconds, 440.0, rate, &error)) << error;
    }
    std::string File(const std::string& name) const { return folder + "/" + name + ".wav"; }

    AudioPlayer* AddPlayer(const std::string& objectName, const std::string& clip = {}) {
        auto* p = world.CreateObject(objectName).AddComponent<AudioPlayer>();
        p->clip = clip;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    // Frames stepped until the player stops, up to a limit.
    int FramesUntilSilent(const AudioPlayer& p, int limit = 1000) {
        int n = 0;
        while (p.isPlaying() && n < limit) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }

    World world;
    AudioSystem* audio = nullptr;
    std::string folder;
    std::vector<std::string> trace;
    std::vector<std::string> log;
};

}  // namespace tv::test
