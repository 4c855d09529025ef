// The sound of whole stages through the real mixer: a stage is played by the bot (headless,
// so as fast as the machine goes) and every sound it started is played again, at its moment,
// into SDL's disk driver. No sample of what the mixer hands the device may reach full scale,
// however many blows land together.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "tests/system/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

struct Sound {
    double time;
    std::string clip;
};

// The pieces of music; every other clip is an effect.
const std::set<std::string> kMusic = {"Menu",  "Game1",    "Game2",  "Game3",    "Game4",
                                      "Game4", "GameBoss", "Ending", "Cinematic"};
constexpr int kEffectPlayers = 16;  // the sound manager's pool and the players added for one sound

struct StageCase {
    const char* name;
    const char* scene;
    double seconds;
};

class StageMix : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch.Create("torvane-stagemix-", error)) << error;
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    std::vector<Sound> PlayedBy(const StageCase& c) {
        const fs::path trace = scratch.path() / "trace.txt";
        const systest::BinaryResult run = systest::RunBinary(
            {"--headless", "--scene", c.scene, "--autoplay", "--seconds", std::to_string(c.seconds),
             "--trace", trace.string(), "--log-level", "error"},
            scratch.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<Sound> sounds;
        for (const std::string& line : systest::ReadLines(trace)) {
            std::istringstream words(line);
            Sound s;
            std::string kind;
            if (words >> s.time >> kind >> s.clip && kind == "play") sounds.push_back(s);
        }
        return sounds;
    }

    tv::TempFolder scratch;
};

TEST_P(StageMix, NoSampleOfTheStageReachesFullScale) {
    const StageCase& c = GetParam();
    const std::vector<Sound> sounds = PlayedBy(c);
    const auto blows = std::count_if(sounds.begin(), sounds.end(), [](const Sound& s) {
        return s.clip.starts_with("ZombieHit");
    });
    ASSERT_GT(blows, 10) << "the bot fought";

    const fs::path output = scratch.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // about twenty times faster than real time
    tv::World world;
    tv::AudioSystem& audio = world.AddSystem<tv::AudioSystem>();
    audio.SetClipFolder(TORVANE_SOUND_DIR);
    if (!audio.OpenDevice()) GTEST_SKIP() << "the disk audio driver does not open here";
    auto* mixer = dynamic_cast<tv::MixerBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    for (const Sound& s : sounds)
        ASSERT_NE(audio.Clip(s.clip), nullptr) << s.clip;

    auto* music = world.CreateObject("BGM").AddComponent<tv::AudioPlayer>();
    music->loop = true;
    music->fade = 0.6f;
    std::vector<tv::AudioPlayer*> effects;
    for (int i = 0; i < kEffectPlayers; ++i)
        effects.push_back(world.CreateObject("SFX").AddComponent<tv::AudioPlayer>());
    size_t next = 0;
    const uint64_t start = mixer->mixedFrames();
    for (const Sound& s : sounds) {
        const auto due = start + static_cast<uint64_t>(s.time * mixer->frequency());
        while (mixer->mixedFrames() < due)
            SDL_Delay(1);
        tv::AudioPlayer* player = music;
        if (!kMusic.contains(s.clip)) {
            auto free = std::find_if(effects.begin(), effects.end(),
                                     [](tv::AudioPlayer* p) { return !p->isPlaying(); });
            player = free != effects.end() ? *free : effects[next++ % effects.size()];
        }
        player->SetClip(s.clip);
        player->Play();
    }
    const uint64_t end = mixer->mixedFrames() + static_cast<uint64_t>(mixer->frequency());
    while (mixer->mixedFrames() < end)
        SDL_Delay(1);
    // Closing the device frees its mixer: what is still needed of it is read first.
    const auto frequency = mixer->frequency();
    audio.CloseDevice();

    std::ifstream in(output, std::ios::binary);
    std::vector<float> out(fs::file_size(output) / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 4));
    ASSERT_GT(out.size() / 2, static_cast<size_t>(c.seconds * 0.9 * frequency));
    size_t full = 0;
    float peak = 0;
    for (float x : out) {
        full += std::fabs(x) >= 1.0f;
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_EQ(full, 0u) << "of " << out.size() << " samples";
    EXPECT_LE(peak, tv::Limiter::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.6f) << "the fight must still be loud";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMix,
                         ::testing::Values(StageCase{"Stage1", "11.Stage1", 45},
                                           StageCase{"Boss", "11.Stage9", 45}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
