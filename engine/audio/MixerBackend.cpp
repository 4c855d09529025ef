#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <dlfcn.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tv {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes its own lines to stderr while SDL probes for a device; on a machine
// without one that is a dozen lines before our single warning. Its handler is set through the
// library SDL itself loads, when there is one.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
#ifdef __EMSCRIPTEN__
        return true;  // the browser's sound has no ALSA, and no libraries to load
#endif
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return true;
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaMessage);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("SDL audio: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        error = fmt::format("mixer: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    Uint16 format = 0;
    int outputs = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &outputs);
    // The mixer opens with channels of its own choosing; every channel here is a player's.
    Mix_AllocateChannels(0);
    return backend;
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Prepare(AudioClip& clip, const std::string& path, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = fmt::format("the mixer cannot read it: {}", Mix_GetError());
        return false;
    }
    clip.SetChunk(chunk);
    return true;
}

void MixerBackend::EnsureVoices(int count) {
    if (count <= channels_) return;
    channels_ = Mix_AllocateChannels(count);
}

void MixerBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    if (!clip.chunk() || voice >= channels_) return;
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, clip.chunk(), loop ? -1 : 0) < 0)
        Log::WarningOnce("mixer-play", fmt::format("[AudioSystem] the mixer cannot play \"{}\": {}",
                                                   clip.name(), Mix_GetError()));
}

void MixerBackend::Stop(int voice) {
    if (voice < channels_) Mix_HaltChannel(voice);
}

bool MixerBackend::Playing(int voice) const {
    return voice < channels_ && Mix_Playing(voice) != 0;
}

void MixerBackend::SetVolume(int voice, float volume) {
    if (voice < channels_) Mix_Volume(voice, MixerVolume(volume));
}

float MixerBackend::Volume(int voice) const {
    if (voice >= channels_) return 0;
    return static_cast<float>(Mix_Volume(voice, -1)) / MIX_MAX_VOLUME;
}

void MixerBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace tv
