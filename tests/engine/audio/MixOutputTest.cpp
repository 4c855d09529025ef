#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/GainRamp.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerBackend.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

std::vector<float> Sine(float amplitude, size_t frames, int channels = 2) {
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 440.0 *
                                                        static_cast<double>(f) / 44100));
    return s;
}

TEST(Limiter, LeavesQuietSoundAloneAndHoldsEveryPileUpBelowTheCeiling) {
    struct Case {
        const char* what;
        float amplitude;  // of the summed sine reaching the limiter
        bool untouched;   // only the headroom gain applies
    };
    const Case cases[] = {
        {"one quiet effect", 0.4f, true},
        {"exactly up to the knee", Limiter::kKnee / Limiter::kHeadroom, true},
        {"two full-scale effects", 2.0f, false},
        {"eight effects and the music", 8.7f, false},
        {"a wild sum", 1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Limiter limiter(44100);
        std::vector<float> in = Sine(c.amplitude, 4410);
        std::vector<float> out = in;
        limiter.Process(out.data(), 4410, 2);
        EXPECT_LE(Peak(out), Limiter::kCeiling + 1e-6f);
        if (c.untouched) {
            for (size_t i = 0; i < in.size(); ++i)
                ASSERT_NEAR(out[i], in[i] * Limiter::kHeadroom, 1e-6f) << i;
        } else {
            EXPECT_GT(Peak(out), Limiter::kKnee);  // held down, not muted
        }
    }
}

TEST(Limiter, LetsGoSlowlyAfterABlowAndSilencesWhatIsNotANumber) {
    Limiter limiter(44100, 0.1f);
    std::vector<float> blow = Sine(5.0f, 441);
    limiter.Process(blow.data(), 441, 2);
    const float held = limiter.gain();
    EXPECT_LT(held, 0.5f);
    std::vector<float> quiet = Sine(0.1f, 4410);  // 0.1 s: one release time
    limiter.Process(quiet.data(), 441, 2);
    EXPECT_GT(limiter.gain(), held);
    EXPECT_LT(limiter.gain(), 0.9f);  // no jump back to full level
    limiter.Process(quiet.data() + 882, 4410 - 441, 2);
    EXPECT_GT(limiter.gain(), 0.6f);

    std::vector<float> bad = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 0.2f, -0.2f};
    limiter.Process(bad.data(), 2, 2);
    EXPECT_EQ(bad[0], 0.0f);
    EXPECT_EQ(bad[1], 0.0f);
    EXPECT_TRUE(std::isfinite(bad[2]) && std::isfinite(bad[3]));
}

TEST(GainRamp, RisesFromSilenceFallsFromWhereItGotAndDropsAnUnheardRise) {
    std::vector<float> ones(200, 1.0f);  // mono frames
    GainRamp ramp;
    ramp.Rise(100);
    ramp.Apply(ones.data(), 50, 1);
    EXPECT_EQ(ones[0], 0.0f);
    for (size_t i = 1; i < 50; ++i)
        ASSERT_GT(ones[i], ones[i - 1]) << i;
    EXPECT_NEAR(ones[49], 0.49f, 1e-4f);

    ramp.Fall(49);  // from 0.5, where the rise had got to
    ramp.Apply(ones.data() + 50, 60, 1);
    EXPECT_NEAR(ones[50], 0.5f, 1e-4f);
    EXPECT_FALSE(ones[51] > ones[50]);
    EXPECT_EQ(ones[99], 0.0f);
    EXPECT_TRUE(ramp.silent());

    GainRamp unheard;
    unheard.Rise(100);
    unheard.Fall(1000);  // the mixer never began the rise
    std::vector<float> more(10, 1.0f);
    unheard.Apply(more.data(), 10, 1);
    EXPECT_EQ(Peak(more), 0.0f);
    EXPECT_TRUE(unheard.silent());

    GainRamp held;
    held.Hold();
    std::vector<float> same(10, 0.25f);
    held.Apply(same.data(), 10, 1);
    EXPECT_EQ(same, std::vector<float>(10, 0.25f));
}

// The device is SDL's disk driver, which writes exactly what the mixer hands it (float,
// stereo) to a file and runs faster than real time.
class MixOutput : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        output = folder + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        AudioFixture::TearDown();
    }
    MixerBackend* Open() {
        if (!audio->OpenDevice()) return nullptr;
        return dynamic_cast<MixerBackend*>(&audio->backend());
    }
    // Waits until the mixer has handed the device this many more frames.
    void Mix(MixerBackend& mixer, double seconds) {
        const uint64_t until =
            mixer.mixedFrames() + static_cast<uint64_t>(seconds * mixer.frequency());
        const Uint64 start = SDL_GetTicks64();
        while (mixer.mixedFrames() < until && SDL_GetTicks64() - start < 10000)
            SDL_Delay(1);
    }
    std::vector<float> Captured() {
        audio->CloseDevice();
        std::ifstream in(output, std::ios::binary);
        std::vector<float> s(fs::file_size(output) / sizeof(float));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 4));
        return s;
    }
    std::string output;
};

// The loudest moment the game can make: every effect player of the sound manager starting a
// blow at the same instant, three hits on zombies among them, over the stage music at full
// volume, again and again.
TEST_F(MixOutput, TheGamesLoudestPileUpNeverReachesFullScale) {
    audio->SetClipFolder(TORVANE_SOUND_DIR);
    MixerBackend* mixer = Open();
    if (!mixer) GTEST_SKIP() << "the disk audio driver does not open here";
    const char* blows[] = {"SwordSwing", "SlashHit", "ZombieHit1", "ZombieHit1",
                           "ZombieHit1", "Kick2",    "TorvaneSP3", "Bomb"};
    std::vector<AudioPlayer*> effects;
    for (const char* clip : blows) {
        ASSERT_NE(audio->Clip(clip), nullptr) << clip;
        effects.push_back(AddPlayer(std::string("SFX ") + clip, clip));
    }
    AudioPlayer* music = AddPlayer("BGM", "Game1");
    music->loop = true;
    music->Play();
    for (int round = 0; round < 3; ++round) {
        for (AudioPlayer* p : effects)
            p->Play();
        // No more than two copies of one clip sound together: the oldest hit gave way.
        EXPECT_FALSE(effects[2]->isPlaying());
        EXPECT_TRUE(effects[3]->isPlaying() && effects[4]->isPlaying());
        Mix(*mixer, 0.25);
    }
    Mix(*mixer, 0.5);
    const std::vector<float> out = Captured();
    ASSERT_GT(out.size(), 44100u * 2);
    size_t full = 0;
    for (float x : out)
        full += std::fabs(x) >= 1.0f;
    EXPECT_EQ(full, 0u);
    EXPECT_LE(Peak(out), Limiter::kCeiling + 1e-6f);
    EXPECT_GT(Peak(out), 0.7f) << "the blows must still be loud";
}

// Two pieces of music on one player with a fade, switched the way the sound manager does it:
// the old one falls away under the new one as it rises, with no silent gap between them.
TEST_F(MixOutput, AChangeOfMusicFadesAcrossWithoutASilentGap) {
    std::string error;
    ASSERT_TRUE(WavWriter::WriteTone(File("first"), 3, 440, 22050, &error)) << error;
    ASSERT_TRUE(WavWriter::WriteTone(File("second"), 3, 587, 22050, &error)) << error;
    // The switch is timed by this thread while the device mixes on its own: at real-time
    // pace a busy machine delays it by milliseconds of sound, not by a whole fade.
    unsetenv("SDL_DISKAUDIODELAY");
    MixerBackend* mixer = Open();
    if (!mixer) GTEST_SKIP() << "the disk audio driver does not open here";
    ASSERT_TRUE(audio->Clip("first") && audio->Clip("second"));
    AudioPlayer* music = AddPlayer("BGM", "first");
    music->loop = true;
    music->fade = 0.3f;
    music->Play();
    Mix(*mixer, 0.6);
    const uint64_t switchedAt = mixer->mixedFrames();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());  // free at once, as without a fade
    Mix(*mixer, 0.07);                 // the next scene loads
    music->SetClip("second");
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    Mix(*mixer, 0.8);
    const std::vector<float> out = Captured();
    const size_t frames = out.size() / 2;
    ASSERT_GT(frames, switchedAt + 44100 / 2);
    size_t first = 0;
    while (first < frames && out[2 * first] == 0.0f)
        ++first;

    // Levels over 5 ms windows: none silent from the first sound on, and the new piece takes
    // a while to reach its level rather than starting at it.
    const size_t window = 44100 / 200;
    auto level = [&](size_t from) {
        double sum = 0;
        for (size_t f = from; f < from + window; ++f)
            sum += static_cast<double>(out[2 * f]) * out[2 * f];
        return std::sqrt(sum / window);
    };
    const double steady = level(static_cast<size_t>(switchedAt) - 4 * window);
    EXPECT_GT(steady, 0.1);
    EXPECT_LT(level(first), steady * 0.3);  // the first piece rose too
    // The device goes on writing silence after the player is closed: up to 0.7 s after the
    // switch the mixer was still playing.
    const size_t end = std::min(frames, static_cast<size_t>(switchedAt) + 44100 * 7 / 10);
    for (size_t f = first + 44100 * 3 / 10; f + window < end; f += window)
        ASSERT_GT(level(f), steady * 0.3) << "a gap at frame " << f << " of " << frames;
    const size_t afterFade = static_cast<size_t>(switchedAt) + 44100 / 2;
    EXPECT_NEAR(level(afterFade), steady, steady * 0.1);
}

}  // namespace
}  // namespace tv::test
