/*
 * Scales a track to the wanted peak, converts it to 16-bit samples and saves it as a WAV file.
 * Each successful Write() adds a line to index_, which WriteIndex() saves, so it has to be called
 * after the last clip.
 */
#include "tools/synth/ClipWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/audio/WavWriter.h"
#include "tools/synth/Track.h"

namespace synth {

bool ClipWriter::Write(std::string_view name, const Track& track, float peak, std::string& error) {
    const float loudest = track.Peak();
    // A silent track stays silent instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<int16_t> pcm(track.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        const long v = std::lround(track[i] * scale * 32767.0f);
        // A peak above 1 would exceed the 16-bit range, so such samples are pinned to its ends.
        pcm[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
    }
    const std::string path = (std::filesystem::path(folder_) / name).string() + ".wav";
    if (!tv::WavWriter::Write(path, pcm, track.sampleRate(), &error)) return false;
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
    // Closing flushes buffered text, so a write error may surface only here; fclose comes first so
    // that it runs even after a failed line.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = path + ": could not be written";
    return ok;
}

}  // namespace synth
