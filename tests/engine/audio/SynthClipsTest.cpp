// The sounds and music the build synthesises into its clip folder: every clip the sound
// manager and the scenes ask for is there, sounds like something (neither silence nor hiss),
// what loops does so without a click, the cut-scenes' groan and music have the character they
// are made for, and making them again gives the same bytes.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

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
#include "engine/audio/OggHeader.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/World.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// The file ending of the clips the build makes.
const std::string kClipEnding = std::string(".") + TORVANE_SOUND_EXTENSION;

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

// The samples of a mono Ogg Vorbis file, as -1 to 1; empty when the file is not one.
std::vector<float> OggSamples(const fs::path& path, WavHeader& header) {
    std::string error;
    if (!OggHeader::Read(path.string(), header, error)) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << path << ": libvorbisfile cannot read it";
        return {};
    }
    std::vector<float> out;
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels != 1) ADD_FAILURE() << path << ": not mono";
    int section = 0;
    float** pcm = nullptr;
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
        out.insert(out.end(), pcm[0], pcm[0] + n);
    ov_clear(&file);
    EXPECT_EQ(out.size(), header.frames) << path << ": the last page's position is not its length";
    return out;
}

// The samples of a mono 16-bit file (WAV) or a mono Ogg Vorbis file, as -1 to 1; empty when the
// file is not one.
std::vector<float> Samples(const fs::path& path, WavHeader& header) {
    if (path.extension() == ".ogg") return OggSamples(path, header);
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

// The clip's power spectrum, averaged over half-overlapping Hann windows; bin i is
// i * rate / kSpectrumWindow Hz.
constexpr size_t kSpectrumWindow = 512;

std::vector<double> Spectrum(const std::vector<float>& s) {
    std::vector<double> hann(kSpectrumWindow);
    for (size_t i = 0; i < kSpectrumWindow; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kSpectrumWindow - 1));
    std::vector<double> power(kSpectrumWindow / 2, 0.0);
    std::vector<std::complex<double>> frame(kSpectrumWindow);
    for (size_t start = 0; start + kSpectrumWindow <= s.size(); start += kSpectrumWindow / 2) {
        for (size_t i = 0; i < kSpectrumWindow; ++i)
            frame[i] = s[start + i] * hann[i];
        Fft(frame);
        for (size_t i = 1; i < kSpectrumWindow / 2; ++i)
            power[i] += std::norm(frame[i]);
    }
    return power;
}

// Geometric over arithmetic mean of the clip's averaged power spectrum: near 1 for white
// noise, near 0 for tones, in between for shaped noise.
double Flatness(const std::vector<float>& s) {
    const std::vector<double> power = Spectrum(s);
    double logs = 0.0, sum = 0.0;
    for (size_t i = 1; i < power.size(); ++i) {
        logs += std::log(power[i] + 1e-30);
        sum += power[i];
    }
    const double bins = static_cast<double>(power.size() - 1);
    return sum > 0.0 ? std::exp(logs / bins) / (sum / bins) : 0.0;
}

// Where the clip's power is centred, in Hz: low for a dark sound, high for a bright one.
double Centroid(const std::vector<float>& s, double rate) {
    const std::vector<double> power = Spectrum(s);
    double weighted = 0.0, sum = 0.0;
    for (size_t i = 1; i < power.size(); ++i) {
        weighted += power[i] * static_cast<double>(i) * rate / kSpectrumWindow;
        sum += power[i];
    }
    return sum > 0.0 ? weighted / sum : 0.0;
}

// The pitch of each voiced window of the clip, in Hz: windows at least a third as loud as the
// loudest whose autocorrelation, below the formants and the hiss of breath, finds a clear
// period for 50 to 250 Hz.
std::vector<double> Pitches(const std::vector<float>& s, double rate) {
    constexpr size_t kWindow = 2048;
    const auto shortest = static_cast<size_t>(rate / 250.0);
    const auto longest = static_cast<size_t>(rate / 50.0);
    const double keep = std::exp(-2.0 * std::numbers::pi * 400.0 / rate);
    std::vector<float> low(s.size());
    double a = 0.0, b = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        a = keep * a + (1.0 - keep) * s[i];
        b = keep * b + (1.0 - keep) * a;
        low[i] = static_cast<float>(b);
    }
    std::vector<double> loudness;
    for (size_t at = 0; at + kWindow <= s.size(); at += kWindow / 2)
        loudness.push_back(Rms({s.begin() + at, s.begin() + at + kWindow}));
    const double loudest =
        loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
    std::vector<double> out;
    for (size_t w = 0; w < loudness.size(); ++w) {
        if (loudness[w] < loudest / 3.0) continue;
        const float* x = &low[w * kWindow / 2];
        std::vector<double> r(longest + 1, 0.0);
        for (size_t lag = shortest; lag <= longest; ++lag) {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = 0; i + lag < kWindow; ++i) {
                xy += static_cast<double>(x[i]) * x[i + lag];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(x[i + lag]) * x[i + lag];
            }
            r[lag] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
        }
        const double best = *std::max_element(r.begin(), r.end());
        if (best < 0.5) continue;
        // The first peak nearly as strong as the best: a voice with a rattle an octave under
        // it repeats at twice its period as well.
        for (size_t lag = shortest + 1; lag < longest; ++lag)
            if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                out.push_back(rate / static_cast<double>(lag));
                break;
            }
    }
    return out;
}

// The sharpest rise of the clip's loudness from one 100 ms window to the next, as a share of
// the loudest window: near 1 for a blow out of silence, small all through a swell.
double SharpestRise(const std::vector<float>& s, double rate) {
    const auto window = static_cast<size_t>(0.1 * rate);
    std::vector<double> loudness;
    for (size_t at = 0; at + window <= s.size(); at += window)
        loudness.push_back(Rms({s.begin() + at, s.begin() + at + window}));
    if (loudness.empty()) return 1.0;
    const double loudest = *std::max_element(loudness.begin(), loudness.end());
    // Out of the silence before the clip, too.
    double sharpest = loudness[0];
    for (size_t i = 1; i < loudness.size(); ++i)
        sharpest = std::max(sharpest, loudness[i] - loudness[i - 1]);
    return loudest > 0.0 ? sharpest / loudest : 1.0;
}

// How restless the clip is: the loudness it climbs in a second, over its 23 ms frames, as a
// share of its mean loudness. Drums and quick notes climb again and again; held strings and a
// slow beat hardly move.
double Restlessness(const std::vector<float>& s, double rate) {
    constexpr size_t kFrame = 512;
    double climbed = 0.0, total = 0.0, last = 0.0;
    size_t frames = 0;
    for (size_t at = 0; at + kFrame <= s.size(); at += kFrame, ++frames) {
        const double loudness = Rms({s.begin() + at, s.begin() + at + kFrame});
        if (frames > 0) climbed += std::max(0.0, loudness - last);
        total += loudness;
        last = loudness;
    }
    const double seconds = static_cast<double>(s.size()) / rate;
    return total > 0.0 ? climbed / seconds / (total / static_cast<double>(frames)) : 0.0;
}

// The share of the clip's power above 2 kHz: hats, leads and edges make it bright.
double Brightness(const std::vector<float>& s, double rate) {
    const std::vector<double> power = Spectrum(s);
    double high = 0.0, sum = 0.0;
    for (size_t i = 1; i < power.size(); ++i) {
        if (static_cast<double>(i) * rate / kSpectrumWindow >= 2000.0) high += power[i];
        sum += power[i];
    }
    return sum > 0.0 ? high / sum : 0.0;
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

// How the game plays a clip; a clip played in more than one way answers to the strictest.
enum class Use { Effect, LoopedEffect, Music };

struct Wanted {
    std::string name;
    Use use;
};

void Want(std::vector<Wanted>& out, const std::string& name, Use use) {
    for (Wanted& w : out)
        if (w.name == name) {
            w.use = std::max(w.use, use);
            return;
        }
    out.push_back({name, use});
}

// The players and timeline sounds anywhere in a scene file: a player on the music group that
// loops plays music, any other that loops a looped effect, the rest effects.
void WantPlayed(std::vector<Wanted>& out, const nlohmann::json& node) {
    if (node.is_array()) {
        for (const auto& item : node)
            WantPlayed(out, item);
        return;
    }
    if (!node.is_object()) return;
    const std::string clip = node.value("clip", "");
    if (!clip.empty() && node.value("type", "") == "AudioPlayer") {
        const bool loops = node.value("loop", false);
        Want(out, clip,
             !loops                               ? Use::Effect
             : node.value("group", "") == "Music" ? Use::Music
                                                  : Use::LoopedEffect);
    } else if (!clip.empty() && node.value("kind", "") == "PlaySound") {
        Want(out, clip, Use::Effect);
    }
    for (const auto& [key, value] : node.items())
        if (value.is_structured()) WantPlayed(out, value);
}

// The clip names the boot scene's sound manager lists, and every clip a scene's players and
// timelines play.
std::vector<Wanted> WantedClips() {
    std::vector<Wanted> out;
    const fs::path scenes = fs::path(TORVANE_SOURCE_DIR) / "content/scenes";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(scenes))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
        if (scene.is_discarded()) {
            ADD_FAILURE() << file << " does not parse";
            continue;
        }
        for (const auto& object : scene.value("objects", nlohmann::json::array()))
            for (const auto& c : object.value("components", nlohmann::json::array())) {
                if (c.value("type", "") != "TzSoundManager") continue;
                for (const auto& n : c.value("audioClipSound", nlohmann::json::array()))
                    Want(out, n.get<std::string>(), Use::Effect);
                for (const auto& n : c.value("audioClipBGM", nlohmann::json::array()))
                    Want(out, n.get<std::string>(), Use::Music);
            }
        WantPlayed(out, scene);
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

TEST_F(SynthClips, EveryClipTheScenesNameIsBuiltAndSoundsLikeSomething) {
    const std::vector<Wanted> wanted = WantedClips();
    ASSERT_GT(wanted.size(), 0u) << "the scenes name no clips";
    for (const Wanted& clip : wanted) {
        SCOPED_TRACE(clip.name);
        const fs::path path = built / (clip.name + kClipEnding);
        if (!fs::exists(path)) {
            ADD_FAILURE() << path << " was not built";
            continue;
        }
        WavHeader header;
        const std::vector<float> s = Samples(path, header);
        EXPECT_TRUE(header.sampleRate == 22050 || header.sampleRate == 44100) << header.sampleRate;
        switch (clip.use) {
            case Use::Music:
                EXPECT_GE(header.seconds(), 20.0);
                EXPECT_LE(header.seconds(), 40.0);
                break;
            case Use::LoopedEffect:
                EXPECT_GE(header.seconds(), 1.0);
                EXPECT_LE(header.seconds(), 5.0);
                break;
            case Use::Effect:
                EXPECT_GE(header.seconds(), 0.05);
                EXPECT_LE(header.seconds(), 2.5);
                break;
        }
        if (clip.use != Use::Effect) {
            EXPECT_TRUE(JoinsSmoothly(s)) << "the loop clicks where it starts again";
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

    // A tone gliding down a fourth over two seconds with a growl an octave under it, swelling in
    // over the first: the pitch follows the tone, not the growl, and the swell has no sharp
    // rise where a blow would have one.
    std::vector<float> glide(2 * kRate);
    double phase = 0.0;
    for (size_t i = 0; i < glide.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 110.0 * std::pow(0.75, t / 2.0) / kRate;
        const double growl = std::fmod(phase, 2.0) < 1.0 ? 0.08 : -0.08;
        glide[i] = static_cast<float>(std::min(t, 1.0) *
                                      (0.5 * std::sin(2.0 * std::numbers::pi * phase) + growl));
    }
    const std::vector<double> pitches = Pitches(glide, kRate);
    ASSERT_GE(pitches.size(), 20u);
    // The first window loud enough is a third of a second in, the last one ends the clip.
    EXPECT_NEAR(pitches.front(), 110.0 * std::pow(0.75, 0.19), 2.0);
    EXPECT_NEAR(pitches.back(), 110.0 * std::pow(0.75, 0.975), 2.0);
    EXPECT_LT(SharpestRise(glide, kRate), 0.2);
    EXPECT_GT(SharpestRise(tone(kRate), kRate), 0.9);
}

// The groan the cut-scenes carry is a long, low moan whose pitch wanders, swelling in and out
// of a breath; the short blow it took the place of must not pass for one.
TEST_F(SynthClips, TheGroanIsALowSlowlySwellingMoanThatWandersInPitch) {
    struct Case {
        const char* clip;
        bool moan;
    };
    for (const Case& c : {Case{"ZombieGroan", true}, Case{"ZombieHit3", false}}) {
        SCOPED_TRACE(c.clip);
        WavHeader header;
        const std::vector<float> s = Samples(built / (std::string(c.clip) + kClipEnding), header);
        ASSERT_FALSE(s.empty());
        const double rate = header.sampleRate;
        const std::vector<double> pitches = Pitches(s, rate);
        const auto [lowest, highest] = std::minmax_element(pitches.begin(), pitches.end());
        const bool voiced = pitches.size() >= 10;
        const double wander = voiced ? 12.0 * std::log2(*highest / *lowest) : 0.0;
        const bool lasts = header.seconds() >= 3.0 && header.seconds() <= 4.0;
        const bool low = voiced && *lowest >= 50.0 && *highest <= 160.0;
        const bool wanders = wander >= 3.0 && wander <= 12.0;
        const bool swells = SharpestRise(s, rate) < 0.3;
        const bool dark = Centroid(s, rate) < 1000.0;
        const std::string measured =
            "seconds " + std::to_string(header.seconds()) + ", voiced windows " +
            std::to_string(pitches.size()) + ", pitch " +
            (voiced ? std::to_string(*lowest) + " to " + std::to_string(*highest) : "none") +
            " Hz, sharpest rise " + std::to_string(SharpestRise(s, rate)) + ", centroid " +
            std::to_string(Centroid(s, rate)) + " Hz, flatness " + std::to_string(Flatness(s));
        if (c.moan) {
            EXPECT_TRUE(lasts && low && wanders && swells && dark) << measured;
        } else {
            EXPECT_FALSE(lasts && low && wanders && swells && dark) << measured;
        }
    }
}

// The cut-scenes' piece is calmer and darker than every stage theme it took the place of under
// the cut-scenes: held strings over a slow heartbeat, no hats, no lead.
TEST_F(SynthClips, TheCutSceneMusicIsCalmerAndDarkerThanTheStageThemes) {
    struct Measured {
        double restlessness, brightness;
    };
    auto measure = [this](const std::string& clip) {
        WavHeader header;
        const std::vector<float> s = Samples(built / (clip + kClipEnding), header);
        EXPECT_FALSE(s.empty()) << clip;
        return Measured{Restlessness(s, header.sampleRate), Brightness(s, header.sampleRate)};
    };
    const Measured cinematic = measure("Cinematic");
    for (const char* stage : {"Game1", "Game2", "Game3", "Game4", "GameBoss"}) {
        SCOPED_TRACE(stage);
        const Measured theme = measure(stage);
        EXPECT_LT(cinematic.restlessness, theme.restlessness);
        EXPECT_LT(cinematic.brightness, theme.brightness);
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
