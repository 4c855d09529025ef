#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/GainRamp.h"
#include "engine/audio/Limiter.h"

namespace tv {

// SDL_mixer on the audio device. Every voice owns one mixer channel at a time; a voice that
// fades out hands its channel over to the fading sound and takes a quiet one, so a piece of
// music can fade out under the next one on the same player. The game's music player is an
// ordinary looping player and follows the same play, stop and is-playing rules as effects.
//
// The mix is summed in floating point, so sounds that pile up never wrap or clip inside the
// mixer; the limiter on its output keeps what reaches the device below full scale. No more
// than kMaxCopies of one clip sound at once: a blow that lands on three zombies at the same
// instant would otherwise stack the same wave three times over.
class MixerBackend final : public AudioBackend {
public:
    static constexpr int kMaxCopies = 2;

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
    void FadeIn(int voice, const AudioClip& clip, bool loop, float volume, float seconds) override;
    void FadeOut(int voice, float seconds) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;
    void SetPaused(bool paused) override;

    int frequency() const { return frequency_; }
    // Sample frames the mixer has handed to the device so far.
    uint64_t mixedFrames() const { return mixed_.load(std::memory_order_relaxed); }

private:
    struct Channel {
        GainRamp ramp;
        uint64_t startOrder = 0;
        int width = 2;      // output channels of a frame
        bool tail = false;  // sounding on after its voice let go of it
    };

    MixerBackend() = default;
    static void PostMix(void* self, uint8_t* stream, int bytes);
    static void RampEffect(int channel, void* stream, int bytes, void* ramp);
    void Start(int voice, const AudioClip& clip, bool loop, float volume, float fadeSeconds);
    // The voice's sound falls away on its channel; the voice moves to a quiet channel.
    void LetGo(int voice, float seconds);
    void HoldDownCopies(const AudioClip& clip);
    void ReclaimTails();
    int QuietChannel();
    void Arm(int channel);
    bool HasVoice(int voice) const;

    std::vector<std::unique_ptr<Channel>> channels_;  // by mixer channel
    std::vector<int> voiceChannel_;                   // by voice
    std::vector<float> volumes_;                      // by voice, as set
    std::vector<int> quiet_;                          // channels without a voice or a sound
    uint64_t starts_ = 0;
    int frequency_ = 0;
    int outputs_ = 2;
    std::unique_ptr<Limiter> limiter_;
    std::atomic<uint64_t> mixed_{0};
};

}  // namespace tv
