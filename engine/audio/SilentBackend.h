#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tv {

class Time;

// Plays nothing, but keeps time like a device would: a voice is playing for exactly its
// clip's length. The clock is the world's unscaled time, the sum of every frame's delta:
// a real device keeps playing while the game is paused (time scale 0), and with a fixed
// frame delta a headless run hears clips end on the same frame every time.
class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(const Time& time) : time_(time) {}

    bool silent() const override { return true; }
    bool Prepare(AudioClip& clip, const std::string& path, std::string& error) override;
    void EnsureVoices(int count) override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;

private:
    struct Voice {
        double startedAt = 0;
        double length = 0;
        float volume = 1;
        bool loop = false;
        bool active = false;
    };
    const Time& time_;
    std::vector<Voice> voices_;
};

}  // namespace tv
