#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tv {

// Writes mono 16-bit PCM WAV files. The game's sounds are synthesised into these at build
// time, and tests make clips of a known length with it; the output depends only on the
// samples, so the same input always gives the same bytes.
class WavWriter {
public:
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const std::string& path, std::span<const int16_t> samples, int sampleRate,
                      std::string* error = nullptr);

    // A sine tone of exactly round(seconds * sampleRate) samples, faded in and out over a
    // few milliseconds so that it starts and ends without a click.
    static std::vector<int16_t> Tone(double seconds, double frequency, int sampleRate,
                                     float amplitude = 0.5f);

    // A tone written straight to a file.
    static bool WriteTone(const std::string& path, double seconds, double frequency, int sampleRate,
                          std::string* error = nullptr);
};

}  // namespace tv
