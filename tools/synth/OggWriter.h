#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace synth {

// Writes mono Ogg Vorbis files through libvorbis. The stream's serial number and every
// setting are fixed, so the same samples always give the same bytes, and the last page's
// position is the exact sample count: a player reads the clip's length from it without
// decoding.
class OggWriter {
public:
    // `samples` run from -1 to 1; `quality` is libvorbis's variable bit rate scale (-0.1..1).
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const std::string& path, std::span<const float> samples, int sampleRate,
                      float quality, std::string& error);
};

}  // namespace synth
