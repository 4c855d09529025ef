// The sounds and music the build synthesises into its clip folder: every clip the sound
// manager asks for is there, sounds like something (neither silence nor hiss), music loops
// without a click, and making them again gives the same bytes.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/World.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Below this a clip is as good as silent (-40 dB of full scale).
constexpr double kQuietest = 0.01;
// White noise has an even spectrum (flatness near 1); a sound, even one made of filtered
// noise, has a shape.
constexpr double kFlattest = 0.5;

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// The samples of a mono 16-bit file, as -1 to 1; empty when the file is not one.
std::vector<float> Samples(const fs::path& path, WavHeader& header) {
    std::string error;
    if (!WavHeader::Read(path.string(), header, error)) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    if (header.format != 1 || header.channels != 1 || header.bitsPerSample != 16) {
        ADD_FAILURE() << path << ": not mono 16-bit PCM";
        return {};
    }
    const std::vector<char> b = Bytes(path);
    size_t at = 12;
    while (at + 8 <= b.size() && std::string(&b[at], 4) != "data")
        at += 8 + Le32(b, at + 4) + (Le32(b, at + 4) & 1);
    std::vector<float> out;
    for (size_t i = at + 8; i + 1 < b.size() && out.size() < header.frames; i += 2) {
        const auto lo = static_cast<unsigned char>(b[i]);
        const auto hi = static_cast<unsigned char>(b[i + 1]);
        out.push_back(static_cast<float>(static_cast<int16_t>(lo | (hi << 8))) / 32768.0f);
    }
    return out;
}

double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> x = a[i + k], y = a[i + k + len / 2] * w;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// Geometric over arithmetic mean of the clip's averaged power spectrum: near 1 for white
// noise, near 0 for tones, in between for shaped noise.
double Flatness(const std::vector<float>& s) {
    constexpr size_t kWindow = 512;
    std::vector<double> hann(kWindow);
    for (size_t i = 0; i < kWindow; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kWindow - 1));
    std::vector<double> power(kWindow / 2, 0.0);
    std::vector<std::complex<double>> frame(kWindow);
    for (size_t start = 0; start + kWindow <= s.size(); start += kWindow / 2) {
        for (size_t i = 0; i < kWindow; ++i)
            frame[i] = s[start + i] * hann[i];
        Fft(frame);
        for (size_t i = 1; i < kWindow / 2; ++i)
            power[i] += std::norm(frame[i]);
    }
    double logs = 0.0, sum = 0.0;
    for (size_t i = 1; i < kWindow / 2; ++i) {
        logs += std::log(power[i] + 1e-30);
        sum += power[i];
    }
    const double bins = kWindow / 2 - 1;
    return sum > 0.0 ? std::exp(logs / bins) / (sum / bins) : 0.0;
}

// Played in a loop, the step from the last sample to the first is no bigger than the steps
// the music takes just before and after it.
bool JoinsSmoothly(const std::vector<float>& s) {
    constexpr size_t kAround = 256;
    if (s.size() < 2 * kAround) return false;
    float local = 0.0f;
    for (size_t i = 1; i < kAround; ++i) {
        local = std::max(local, std::fabs(s[i] - s[i - 1]));
        local = std::max(local, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return std::fabs(s.front() - s.back()) <= 2.0f * local + 1e-4f;
}

struct Wanted {
    std::string name;
    bool music;
};

// The clip names the boot scene's sound manager lists.
std::vector<Wanted> WantedClips() {
    std::ifstream in(fs::path(TORVANE_SOURCE_DIR) / "content/scenes/00.Boot.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    std::vector<Wanted> out;
    if (scene.is_discarded()) return out;
    for (const auto& object : scene.value("objects", nlohmann::json::array()))
        for (const auto& c : object.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "TzSoundManager") continue;
            for (const auto& n : c.value("audioClipSound", nlohmann::json::array()))
                out.push_back({n.get<std::string>(), false});
            for (const auto& n : c.value("audioClipBGM", nlohmann::json::array()))
                out.push_back({n.get<std::string>(), true});
        }
    return out;
}

struct ToolRun {
    int status;
    std::string output;
};

ToolRun Synthesise(const std::string& folder) {
    const std::string command = "'" TORVANE_SYNTH "' '" + folder + "' 2>&1";
    ToolRun run{-1, {}};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class SynthClips : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tv-synth-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
    }
    void TearDown() override { fs::remove_all(scratch); }

    const fs::path built{TORVANE_SOUND_DIR};
    fs::path scratch;
};

TEST_F(SynthClips, EveryClipTheSoundManagerNamesIsBuiltAndSoundsLikeSomething) {
    const std::vector<Wanted> wanted = WantedClips();
    ASSERT_GT(wanted.size(), 0u) << "the boot scene lists no clips";
    for (const Wanted& clip : wanted) {
        SCOPED_TRACE(clip.name);
        const fs::path path = built / (clip.name + ".wav");
        if (!fs::exists(path)) {
            ADD_FAILURE() << path << " was not built";
            continue;
        }
        WavHeader header;
        const std::vector<float> s = Samples(path, header);
        EXPECT_TRUE(header.sampleRate == 22050 || header.sampleRate == 44100) << header.sampleRate;
        if (clip.music) {
            EXPECT_GE(header.seconds(), 20.0);
            EXPECT_LE(header.seconds(), 40.0);
            EXPECT_TRUE(JoinsSmoothly(s)) << "the loop clicks where it starts again";
        } else {
            EXPECT_GE(header.seconds(), 0.05);
            EXPECT_LE(header.seconds(), 2.5);
        }
        EXPECT_GT(Rms(s), kQuietest);
        EXPECT_LT(Flatness(s), kFlattest);
    }
}

// The measures above, on signals whose answer is known: they must tell them apart, or the
// test of the clips proves nothing.
TEST_F(SynthClips, TheMeasuresTellSoundFromSilenceNoiseAndACut) {
    constexpr int kRate = 22050;
    auto tone = [](size_t n) {
        std::vector<float> s(n);
        for (size_t i = 0; i < n; ++i)
            s[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
        return s;
    };
    uint32_t seed = 7;
    auto white = [&seed](size_t n) {
        std::vector<float> s(n);
        for (float& v : s) {
            seed = seed * 1664525u + 1013904223u;
            v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        }
        return s;
    };
    std::vector<float> rumble = white(kRate);
    float smooth = 0.0f;
    for (float& v : rumble)
        v = smooth = 0.9f * smooth + 0.1f * v;

    struct Case {
        const char* name;
        std::vector<float> samples;
        bool loud, noise, joins;
    };
    const Case cases[] = {
        {"a tone of whole cycles", tone(kRate), true, false, true},
        {"a tone cut mid-cycle", tone(kRate + 12), true, false, false},
        {"white noise", white(kRate), true, true, true},
        {"filtered noise", rumble, true, false, true},
        {"silence", std::vector<float>(kRate, 0.0f), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rms(c.samples) > kQuietest, c.loud);
        EXPECT_EQ(Flatness(c.samples) >= kFlattest, c.noise);
        EXPECT_EQ(JoinsSmoothly(c.samples), c.joins);
    }
}

TEST_F(SynthClips, TheMixerTakesEveryClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    audio.SetClipFolder(built.string());
    const bool opened = audio.OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "the dummy audio driver does not open here";
    for (const Wanted& clip : WantedClips()) {
        const AudioClip* loaded = audio.Clip(clip.name);
        EXPECT_TRUE(loaded && loaded->chunk()) << clip.name << " did not load into the mixer";
    }
    audio.CloseDevice();
}

TEST_F(SynthClips, MakingThemAgainGivesTheSameBytes) {
    const ToolRun run = Synthesise(scratch.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> again, before;
    for (const auto& e : fs::directory_iterator(scratch))
        again.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(built))
        before.push_back(e.path().filename().string());
    std::sort(again.begin(), again.end());
    std::sort(before.begin(), before.end());
    ASSERT_EQ(again, before);
    for (const std::string& name : again)
        EXPECT_TRUE(Bytes(scratch / name) == Bytes(built / name)) << name << " differs";
}

TEST_F(SynthClips, AFolderThatCannotBeMadeFailsTheBuildWithItsName) {
    const fs::path blocker = scratch / "file";
    std::ofstream(blocker) << "in the way";
    const std::string folder = (blocker / "sounds").string();
    const ToolRun run = Synthesise(folder);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(folder), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tv::test
