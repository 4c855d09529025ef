/*
 * Holds a sound's name and header, owns its mixer chunk, and screens names before they become file
 * names.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace tv {

AudioClip::AudioClip(std::string name, const WavHeader& header)
    : name_(std::move(name)), header_(header) {}

AudioClip::~AudioClip() = default;

void AudioClip::SetChunk(Mix_Chunk* chunk) {
    // Takes ownership and frees the chunk held before.
    chunk_.reset(chunk);
}

void AudioClip::ChunkFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

bool AudioClip::CheckName(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "the name is empty";
        return false;
    }
    if (name.find_first_of("/\\:") != std::string_view::npos) {
        why = "a clip name is a plain name, without path separators";
        return false;
    }
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes.
    if (name.find("..") != std::string_view::npos) {
        why = "a clip name must not contain \"..\"";
        return false;
    }
    // As unsigned char, bytes from 0x80 up, as in UTF-8, are not mistaken for control characters.
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7F) {
            why = "the name holds a control character";
            return false;
        }
    }
    return true;
}

}  // namespace tv
