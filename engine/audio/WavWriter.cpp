/*
 * Synthesises sine tones and stores samples as mono 16-bit WAV files. Write assembles the 44-byte
 * header and the samples in memory, then writes them out in one call; WriteTone feeds it the
 * result of Tone. Failures come back as false, with a message if the caller passed a string for
 * it.
 */
#include "engine/audio/WavWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tv {

namespace {

// Low byte first, as WAV requires, whatever the host's byte order. Put32 builds on this by sending
// the low half before the high half.
void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four characters, so tag must have at least that many.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool WavWriter::Write(const std::string& path, std::span<const int16_t> samples, int sampleRate,
                      std::string* error) {
    if (sampleRate < 1000 || sampleRate > 384000)
        return Fail(error, fmt::format("{}: sample rate {} Hz is out of range", path, sampleRate));
    // The RIFF size field is 32 bits.
    if (samples.size() > (0xFFFFFFFFu - 36) / 2)
        return Fail(error,
                    fmt::format("{}: {} samples is too long for a WAV file", path, samples.size()));
    // The limit above keeps both this and the 36 + dataBytes below within 32 bits.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 44 - 8 = 36 header bytes, plus the
    // samples.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // integer PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample: one channel of two bytes, so
    // 44100 Hz gives 88200, 2 and 16.
    Put32(bytes, static_cast<uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (int16_t s : samples)
        Put16(bytes, static_cast<uint16_t>(s));

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Fail(error, fmt::format("{}: cannot be created", path));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may reach the disk only at fclose, so its result counts as part of the write.
    // It runs even after a short fwrite, so the handle is not leaked.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) return Fail(error, fmt::format("{}: could not be written", path));
    return true;
}

std::vector<int16_t> WavWriter::Tone(double seconds, double frequency, int sampleRate,
                                     float amplitude) {
    const auto count = static_cast<size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    // Capping the fade at half the tone keeps the two ramps from overlapping: 4 samples get a fade
    // of 2 and gains 0, 0.5, 0.5, 0. At 44100 Hz a longer tone fades over 220 samples.
    const size_t fade = std::min(count / 2, static_cast<size_t>(sampleRate / 200));  // 5 ms
    const double peak = 32767.0 * std::clamp(amplitude, 0.0f, 1.0f);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        double gain = 1.0;
        // A fade of zero never gets here, so there is no division by zero.
        if (i < fade) gain = static_cast<double>(i) / fade;
        if (count - 1 - i < fade) gain = std::min(gain, static_cast<double>(count - 1 - i) / fade);
        const double phase =
            2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        out[i] = static_cast<int16_t>(std::lround(peak * gain * std::sin(phase)));
    }
    return out;
}

bool WavWriter::WriteTone(const std::string& path, double seconds, double frequency, int sampleRate,
                          std::string* error) {
    const std::vector<int16_t> samples = Tone(seconds, frequency, sampleRate);
    return Write(path, samples, sampleRate, error);
}

}  // namespace tv
