#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tv {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
// A copy held down to make room for a newer one goes this quickly, without a click.
constexpr float kHoldDownSeconds = 0.02f;
// A fading sound is halted at the latest this long after its fade should have ended, in case
// nothing asks the mixer for a channel meanwhile.
constexpr int kTailGraceMs = 1000;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
    // Float samples: the mixer sums without a ceiling and the limiter decides the level.
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kChunkFrames) != 0) {
        error = fmt::format("mixer: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &backend->outputs_);
    // The mixer opens with channels of its own choosing; every channel here is a voice's.
    Mix_AllocateChannels(0);
    if (format == AUDIO_F32SYS) {
        backend->limiter_ = std::make_unique<Limiter>(backend->frequency_);
        Mix_SetPostMix(&MixerBackend::PostMix, backend.get());
    } else {
        Log::Warning("[AudioSystem] the mixer mixes in format {:#x}, not float; no limiter",
                     format);
    }
    return backend;
}

MixerBackend::~MixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::PostMix(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<MixerBackend*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * backend->outputs_);
    backend->limiter_->Process(reinterpret_cast<float*>(stream), frames, backend->outputs_);
    backend->mixed_.fetch_add(frames, std::memory_order_relaxed);
}

void MixerBackend::RampEffect(int, void* stream, int bytes, void* data) {
    auto* channel = static_cast<Channel*>(data);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * channel->width);
    channel->ramp.Apply(static_cast<float*>(stream), frames, channel->width);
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

bool MixerBackend::HasVoice(int voice) const {
    return voice >= 0 && static_cast<size_t>(voice) < voiceChannel_.size();
}

int MixerBackend::QuietChannel() {
    ReclaimTails();
    if (!quiet_.empty()) {
        const int channel = quiet_.back();
        quiet_.pop_back();
        return channel;
    }
    const int channel = static_cast<int>(channels_.size());
    if (Mix_AllocateChannels(channel + 1) != channel + 1) return -1;
    channels_.push_back(std::make_unique<Channel>());
    channels_.back()->width = outputs_;
    return channel;
}

void MixerBackend::ReclaimTails() {
    for (size_t c = 0; c < channels_.size(); ++c) {
        Channel& channel = *channels_[c];
        if (!channel.tail) continue;
        const int index = static_cast<int>(c);
        if (Mix_Playing(index) && !channel.ramp.silent()) continue;
        Mix_HaltChannel(index);
        channel.tail = false;
        quiet_.push_back(index);
    }
}

void MixerBackend::EnsureVoices(int count) {
    while (static_cast<int>(voiceChannel_.size()) < count) {
        const int channel = QuietChannel();
        if (channel < 0) return;
        voiceChannel_.push_back(channel);
        volumes_.push_back(1);
    }
}

// The ramp rides on the channel as a mixer effect. The mixer drops a channel's effects when
// what it plays ends, so each start puts it on again, while the channel is quiet.
void MixerBackend::Arm(int channel) {
    Mix_UnregisterEffect(channel, &MixerBackend::RampEffect);
    Mix_RegisterEffect(channel, &MixerBackend::RampEffect, nullptr,
                       channels_[static_cast<size_t>(channel)].get());
}

void MixerBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Start(voice, clip, loop, volume, 0);
}

void MixerBackend::FadeIn(int voice, const AudioClip& clip, bool loop, float volume,
                          float seconds) {
    Start(voice, clip, loop, volume, seconds);
}

void MixerBackend::Start(int voice, const AudioClip& clip, bool loop, float volume,
                         float fadeSeconds) {
    if (!clip.chunk() || !HasVoice(voice)) return;
    const int index = voiceChannel_[static_cast<size_t>(voice)];
    Mix_HaltChannel(index);
    HoldDownCopies(clip);
    Channel& channel = *channels_[static_cast<size_t>(index)];
    const auto frames = static_cast<uint32_t>(std::max(0.0f, fadeSeconds) * frequency_);
    if (frames > 0)
        channel.ramp.Rise(frames);
    else
        channel.ramp.Hold();
    channel.startOrder = ++starts_;
    Arm(index);
    volumes_[static_cast<size_t>(voice)] = volume;
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_PlayChannel(index, clip.chunk(), loop ? -1 : 0) < 0)
        Log::WarningOnce("mixer-play", fmt::format("[AudioSystem] the mixer cannot play \"{}\": {}",
                                                   clip.name(), Mix_GetError()));
}

// Makes room for one more copy of the clip: the oldest copies beyond the limit fall away.
void MixerBackend::HoldDownCopies(const AudioClip& clip) {
    for (;;) {
        int copies = 0;
        int oldestVoice = -1;
        uint64_t oldest = UINT64_MAX;
        for (size_t v = 0; v < voiceChannel_.size(); ++v) {
            const int index = voiceChannel_[v];
            if (!Mix_Playing(index) || Mix_GetChunk(index) != clip.chunk()) continue;
            ++copies;
            const uint64_t order = channels_[static_cast<size_t>(index)]->startOrder;
            if (order < oldest) {
                oldest = order;
                oldestVoice = static_cast<int>(v);
            }
        }
        if (copies < kMaxCopies || oldestVoice < 0) return;
        LetGo(oldestVoice, kHoldDownSeconds);
    }
}

void MixerBackend::LetGo(int voice, float seconds) {
    const int index = voiceChannel_[static_cast<size_t>(voice)];
    if (!Mix_Playing(index)) return;
    const int next = QuietChannel();
    if (next < 0) {
        Mix_HaltChannel(index);
        return;
    }
    Channel& channel = *channels_[static_cast<size_t>(index)];
    channel.ramp.Fall(static_cast<uint32_t>(std::max(1.0f, seconds * frequency_)));
    channel.tail = true;
    Mix_ExpireChannel(index, static_cast<int>(seconds * 1000) + kTailGraceMs);
    voiceChannel_[static_cast<size_t>(voice)] = next;
    Mix_Volume(next, MixerVolume(volumes_[static_cast<size_t>(voice)]));
}

void MixerBackend::FadeOut(int voice, float seconds) {
    if (!HasVoice(voice)) return;
    if (seconds <= 0) {
        Stop(voice);
        return;
    }
    LetGo(voice, seconds);
}

void MixerBackend::Stop(int voice) {
    if (HasVoice(voice)) Mix_HaltChannel(voiceChannel_[static_cast<size_t>(voice)]);
}

bool MixerBackend::Playing(int voice) const {
    return HasVoice(voice) && Mix_Playing(voiceChannel_[static_cast<size_t>(voice)]) != 0;
}

void MixerBackend::SetVolume(int voice, float volume) {
    if (!HasVoice(voice)) return;
    volumes_[static_cast<size_t>(voice)] = volume;
    Mix_Volume(voiceChannel_[static_cast<size_t>(voice)], MixerVolume(volume));
}

float MixerBackend::Volume(int voice) const {
    if (!HasVoice(voice)) return 0;
    return static_cast<float>(MixerVolume(volumes_[static_cast<size_t>(voice)])) / MIX_MAX_VOLUME;
}

void MixerBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace tv
