/*
 * Scales a track to the asked peak, encodes it in the format the build chose, and keeps a line on
 * it in memory. WriteIndex puts those lines on disk, so it lists just the clips written through
 * this object before the call.
 */
#include "tools/synth/ClipWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/audio/WavWriter.h"
#include "tools/synth/OggWriter.h"
#include "tools/synth/Track.h"

namespace synth {

bool ClipWriter::Write(std::string_view name, const Track& track, float peak, std::string& error) {
    const float loudest = track.Peak();
    // A silent track stays silent instead of dividing by zero; otherwise a loudest sample of 2.0
    // and a peak of 0.5 give a scale of 0.25.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    const std::string path =
        (std::filesystem::path(folder_) / name).string() + "." + std::string(kExtension);
    if (kExtension == "wav") {
        std::vector<int16_t> pcm(track.size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            const long v = std::lround(track[i] * scale * 32767.0f);
            // A peak above 1 would overflow 16 bits: 1.2 gives 39320, held here at 32767.
            pcm[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
        }
        if (!tv::WavWriter::Write(path, pcm, track.sampleRate(), &error)) return false;
    } else {
        std::vector<float> samples(track.size());
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::clamp(track[i] * scale, -1.0f, 1.0f);
        if (!OggWriter::Write(path, samples, track.sampleRate(), kQuality, error)) return false;
    }
    // A clip of the other kind left by an earlier build would be read in place of this one.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(folder_) /
                                (std::string(name) + (kExtension == "wav" ? ".ogg" : ".wav")),
                            ec);
    // Reached only once the encoder has succeeded, so a failed clip is never listed.
    index_.push_back(fmt::format("{} {:.3f}", name, track.seconds()));
    return true;
}

bool ClipWriter::WriteIndex(std::string& error) const {
    const std::string path = (std::filesystem::path(folder_) / kIndexName).string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = path + ": cannot be created";
        return false;
    }
    bool ok = true;
    for (const std::string& line : index_)
        ok = std::fprintf(f, "%s\n", line.c_str()) > 0 && ok;
    // Closing flushes buffered lines, so a full disk may show only now; fclose comes before `ok`
    // so that it runs even after a failed print.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = path + ": could not be written";
    return ok;
}

}  // namespace synth
