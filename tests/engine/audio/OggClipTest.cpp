#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioFixture.h"
#include "engine/audio/OggHeader.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

using OggClip = AudioFixture;

// The length the synthesiser wrote in its index for a clip.
double IndexedSeconds(const std::string& clip) {
    std::ifstream index(fs::path(TORVANE_SOUND_DIR) / "clips.txt");
    std::string name;
    double seconds = 0;
    while (index >> name >> seconds)
        if (name == clip) return seconds;
    return -1;
}

// The game's own clips are Ogg Vorbis: they load and keep their exact length without a
// device, and an .ogg is read before a WAV file of the same name.
TEST_F(OggClip, TheGamesClipsLoadWithTheirLengthAndComeBeforeAWavOfTheSameName) {
    for (const char* clip : {"SwordSwing", "Game1"}) {
        SCOPED_TRACE(clip);
        const fs::path ogg = fs::path(TORVANE_SOUND_DIR) / (std::string(clip) + ".ogg");
        ASSERT_TRUE(fs::exists(ogg));
        fs::copy_file(ogg, folder + "/" + clip + ".ogg");
        MakeClip(clip, 0.05);  // a WAV beside it, of another length
        const AudioClip* loaded = audio->Clip(clip);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NEAR(loaded->length(), IndexedSeconds(clip), 5e-4);
        EXPECT_EQ(loaded->sampleRate(), 22050);
        EXPECT_EQ(loaded->channels(), 1);
    }
    AudioPlayer* p = AddPlayer("Hero", "SwordSwing");
    p->Play();
    EXPECT_EQ(FramesUntilSilent(*p),
              static_cast<int>(std::ceil(IndexedSeconds("SwordSwing") * 60)));
    EXPECT_TRUE(log.empty());
}

TEST_F(OggClip, ADamagedOggIsOneErrorNamingTheFile) {
    struct Case {
        const char* clip;
        std::string bytes;
        const char* reason;
    };
    std::ifstream in(fs::path(TORVANE_SOUND_DIR) / "Bomb.ogg", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Case cases[] = {
        {"cut", whole.substr(0, whole.size() / 2), "cut short"},
        {"text", "not a sound at all, just words", "not an Ogg file"},
        {"opus", whole.substr(0, 28) + '\x13' + "OpusHead" + std::string(20, '\0'),
         "not a Vorbis stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        log.clear();
        std::ofstream(folder + "/" + c.clip + ".ogg", std::ios::binary) << c.bytes;
        EXPECT_EQ(audio->Clip(c.clip), nullptr);
        EXPECT_EQ(audio->Clip(c.clip), nullptr);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(folder + "/" + c.clip + ".ogg"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
    }
}

}  // namespace
}  // namespace tv::test
