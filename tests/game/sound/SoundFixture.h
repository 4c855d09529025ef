#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/app/TempFolder.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/WavWriter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"
#include "game/services/TzSoundManager.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;
// Clip lengths; each is a whole number of frames, so a clip ends on a known frame.
inline constexpr double kEffectSeconds = 0.5;
inline constexpr double kMusicSeconds = 2.0;
inline constexpr double kGrowlSeconds = 1.0;

// A world like the runner's over the sound fixture content, with a clip for every effect
// and music identifier (named after it) and a "Growl", written fresh for each test. The
// trace and the log are captured without their time stamps; log lines keep their level
// letter ("E [TzSoundManager] ...").
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(clips.Create("tv-sound", error)) << error;
        for (const tv::EnumValue& e : tv::TypeOf<SoundType>().enumValues)
            WriteClip(e.name, kEffectSeconds);
        for (const tv::EnumValue& e : tv::TypeOf<BGMType>().enumValues)
            if (e.value >= 0) WriteClip(e.name, kMusicSeconds);
        WriteClip("Growl", kGrowlSeconds);

        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.clipFolder = clips.path();
        ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
        world.SetSceneSource(&content);
        world.trace().SetCapture([this](std::string_view l) { trace.emplace_back(AfterStamp(l)); });
        tv::Log::SetCapture(
            [this](tv::LogLevel, std::string_view l) { log.emplace_back(AfterStamp(l)); });
    }
    void TearDown() override { tv::Log::SetCapture(nullptr); }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    void Forget() {
        trace.clear();
        log.clear();
    }

    TzSoundManager& Manager() { return *TzSoundManager::Instance; }
    tv::AudioPlayer& Pool(size_t i) { return *Manager().audioSource.at(i); }
    tv::AudioPlayer& Music() { return *Manager().audioSourceBGM; }
    tv::Object& Object(std::string_view name) {
        tv::Object* o = world.Find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    size_t CountNamed(std::string_view name) const {
        return static_cast<size_t>(
            std::count_if(world.objects().begin(), world.objects().end(),
                          [name](const auto& o) { return !o->destroyed() && o->name() == name; }));
    }

    tv::TempFolder clips;
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/sound"};
    tv::World world;
    std::vector<std::string> trace;
    std::vector<std::string> log;

private:
    void WriteClip(const std::string& name, double seconds) {
        std::string error;
        const std::string path = (clips.path() / (name + ".wav")).string();
        ASSERT_TRUE(tv::WavWriter::WriteTone(path, seconds, 440.0, 8000, &error)) << error;
    }
    static std::string AfterStamp(std::string_view line) {
        const size_t space = line.find(' ');
        return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
    }
};

}  // namespace game::test
