#pragma once

#include <string>

#include "engine/audio/WavHeader.h"

namespace tv {

// What an Ogg Vorbis file says about its sound, read without decoding it: the channels and
// rate from the stream's first packet, and the exact length in frames from the position of
// its last page, so a clip keeps the same length with or without an audio device.
class OggHeader {
public:
    // Fills channels, sampleRate and frames (format and bits stay 0). False, with the reason
    // in `error`, for anything but an intact single-stream Ogg Vorbis file.
    static bool Read(const std::string& path, WavHeader& out, std::string& error);
};

}  // namespace tv
