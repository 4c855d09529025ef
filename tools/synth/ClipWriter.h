#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace synth {

class Track;

// Turns tracks into the game's clip files: <folder>/<name>.ogg, mono Ogg Vorbis (or 16-bit
// PCM WAV when the build asks for .wav), each brought to a set peak level. Then, last of all, an
// index of what it wrote (clips.txt: one "name seconds" line a clip), which the build uses as its
// sign that the folder is complete.
class ClipWriter {
public:
    explicit ClipWriter(std::string folder) : folder_(std::move(folder)) {}

    // `peak` is the loudest sample's level as a fraction of full scale. False, with the
    // reason in `error`, when the file cannot be written.
    bool Write(std::string_view name, const Track& track, float peak, std::string& error);
    bool WriteIndex(std::string& error) const;

    static constexpr std::string_view kIndexName = "clips.txt";
    // The build's choice of clip file: "ogg" or "wav".
    static constexpr std::string_view kExtension = TORVANE_SOUND_EXTENSION;
    // Vorbis quality: small enough for a phone's download, with no artefact a player hears
    // in these synthesised tones and noises.
    static constexpr float kQuality = 0.3f;

private:
    std::string folder_;
    std::vector<std::string> index_;
};

}  // namespace synth
