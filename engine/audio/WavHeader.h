#pragma once

#include <cstdint>
#include <string>

namespace tv {

// What a WAV file says about its samples, read without decoding them: enough to know a
// clip's exact length with no audio device open.
struct WavHeader {
    int format = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;  // bytes of one frame (a sample of every channel)
    uint64_t frames = 0;

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0;
    }

    // False, with the reason in `error`, for anything but an intact PCM or float WAV file.
    static bool Read(const std::string& path, WavHeader& out, std::string& error);
};

}  // namespace tv
