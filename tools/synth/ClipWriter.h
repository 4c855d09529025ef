#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace synth {

class Track;

// Turns tracks into the game's clip files: <folder>/<name>.wav, mono 16-bit PCM, each
// brought to a set peak level. Then, last of all, an index of what it wrote
// (clips.txt: one "name seconds" line a clip), which the build uses as its sign that the
// folder is complete.
class ClipWriter {
public:
    explicit ClipWriter(std::string folder) : folder_(std::move(folder)) {}

    // `peak` is the loudest sample's level as a fraction of full scale. False, with the
    // reason in `error`, when the file cannot be written.
    bool Write(std::string_view name, const Track& track, float peak, std::string& error);
    bool WriteIndex(std::string& error) const;

    static constexpr std::string_view kIndexName = "clips.txt";

private:
    std::string folder_;
    std::vector<std::string> index_;
};

}  // namespace synth
