#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/WavHeader.h"

struct Mix_Chunk;

namespace tv {

// A loaded sound: its name, its exact length, and (with a device open) the mixer's copy of
// its samples. The audio system owns every clip; players name them.
class AudioClip {
public:
    AudioClip(std::string name, const WavHeader& header);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Seconds, from the file's frame count: the same with or without a device.
    double length() const { return header_.seconds(); }
    uint64_t frames() const { return header_.frames; }
    int sampleRate() const { return header_.sampleRate; }
    int channels() const { return header_.channels; }

    Mix_Chunk* chunk() const { return chunk_.get(); }
    void SetChunk(Mix_Chunk* chunk);

    // Clip names come from content and become file names: one plain name, never a path.
    // False with the reason when the name cannot be used.
    static bool CheckName(std::string_view name, std::string& why);

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    std::string name_;
    WavHeader header_;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
};

}  // namespace tv
