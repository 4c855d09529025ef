/*
 * Checks the WAV writer and reader against each other, then follows a damaged clip into
 * AudioPlayer. Tones are written to the fixture's File paths and read back as raw bytes or as a
 * parsed WavHeader. The damage cases alter a good file's bytes before the reader sees them. The
 * last test lets two players share one bad clip and looks at what reaches the fixture's log and
 * trace.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AudioFixture.h"
#include "engine/audio/WavHeader.h"

namespace tv::test {
namespace {

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

using WavFiles = AudioFixture;

TEST_F(WavFiles, ToneHasExactLengthAndTheSameBytesEveryTime) {
    for (int rate : {22050, 44100}) {
        const std::string a = File("a"), b = File("b");
        ASSERT_TRUE(WavWriter::WriteTone(a, 0.3, 440.0, rate));
        ASSERT_TRUE(WavWriter::WriteTone(b, 0.3, 440.0, rate));
        EXPECT_EQ(Bytes(a), Bytes(b));
        // The header takes 44 bytes and each mono 16-bit frame 2 more. Adding 0.5 before the cast
        // rounds to the nearest frame: 0.3 s at 22050 Hz is 6615 frames, so 13274 bytes.
        EXPECT_EQ(Bytes(a).size(), 44u + 2u * static_cast<size_t>(0.3 * rate + 0.5));

        WavHeader h;
        std::string error;
        ASSERT_TRUE(WavHeader::Read(a, h, error)) << error;
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(h.bitsPerSample, 16);
        EXPECT_EQ(h.sampleRate, rate);
        EXPECT_DOUBLE_EQ(h.seconds(), static_cast<double>(h.frames) / rate);
        // Rounding to whole frames can shift the length by at most half a frame, which is 0.5 /
        // rate seconds.
        EXPECT_NEAR(h.seconds(), 0.3, 0.5 / rate);
    }
}

TEST_F(WavFiles, ToneStartsAndEndsQuietAndStaysInRange) {
    const std::vector<int16_t> s = WavWriter::Tone(0.1, 1000.0, 22050, 1.0f);
    ASSERT_EQ(s.size(), 2205u);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    int16_t peak = 0;
    for (int16_t v : s)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 32000);
    EXPECT_TRUE(WavWriter::Tone(0, 440, 22050).empty());
}

TEST_F(WavFiles, WriterRejectsWhatItCannotWrite) {
    std::string error;
    EXPECT_FALSE(WavWriter::WriteTone(folder + "/no/such/dir/x.wav", 0.1, 440, 22050, &error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    EXPECT_FALSE(WavWriter::WriteTone(File("x"), 0.1, 440, 10, &error));
    EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
}

// Damages a good file in one way and expects the reader to say what is wrong.
TEST_F(WavFiles, DamagedFilesAreRefusedWithTheReason) {
    MakeClip("good", 0.1);
    const std::vector<char> good = Bytes(File("good"));
    struct Case {
        const char* name;
        void (*damage)(std::vector<char>&);
        const char* reason;
    };
    // The offsets rely on the plain 44-byte layout: format tag at byte 20, sample rate at 24 to
    // 27, data chunk head at 36. Cutting to 36 bytes therefore keeps the whole fmt chunk and drops
    // the data chunk with its tag.
    const Case cases[] = {
        {"not_riff", [](std::vector<char>& b) { b[0] = 'X'; }, "no RIFF/WAVE header"},
        {"empty", [](std::vector<char>& b) { b.clear(); }, "no RIFF/WAVE header"},
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() - 100); },
         "the file ends after"},
        {"no_data", [](std::vector<char>& b) { b.resize(36); }, "no data chunk"},
        {"adpcm", [](std::vector<char>& b) { b[20] = 2; }, "sample format 2"},
        {"zero_rate",
         [](std::vector<char>& b) {
             for (int i = 24; i < 28; ++i)
                 b[static_cast<size_t>(i)] = 0;
         },
         "impossible format"},
        {"data_first",
         [](std::vector<char>& b) {
             // Swap the two chunk tags so that "data" comes first.
             std::copy_n("data", 4, b.begin() + 12);
             std::copy_n("fmt ", 4, b.begin() + 36);
         },
         "before the fmt chunk"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one kind of damage from leaking into the next.
        std::vector<char> bytes = good;
        c.damage(bytes);
        WriteBytes(File(c.name), bytes);
        WavHeader h;
        std::string error;
        EXPECT_FALSE(WavHeader::Read(File(c.name), h, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(WavFiles, DamagedClipIsOneErrorNamingTheFileAndThenSilence) {
    WriteBytes(File("broken"), {'R', 'I', 'F', 'F'});
    AudioPlayer* a = AddPlayer("Hero", "broken");
    AudioPlayer* b = AddPlayer("Zombie", "broken");
    a->Play();
    b->Play();
    a->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // Three Play calls from two players give one entry, and it names Hero, who asked first. A
    // failure remembered per player would log Zombie's attempt as well.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(File("broken")), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("Hero: AudioPlayer.clip \"broken\""), std::string::npos) << log[0];
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace tv::test
