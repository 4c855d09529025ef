#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace tv {

// SDL_mixer on the audio device: one mixer channel per voice. The game's music player is
// an ordinary looping player, so music takes a channel like any effect and follows the same
// play, stop and is-playing rules.
class MixerBackend final : public AudioBackend {
public:
    // Opens the device; null with the reason when there is none.
    static std::unique_ptr<MixerBackend> Open(std::string& error);
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;
    // Every chunk must be freed before this closes the device.
    ~MixerBackend() override;

    bool silent() const override { return false; }
    bool Prepare(AudioClip& clip, const std::string& path, std::string& error) override;
    void EnsureVoices(int count) override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;
    void SetPaused(bool paused) override;

    int frequency() const { return frequency_; }

private:
    MixerBackend() = default;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace tv
