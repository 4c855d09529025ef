#pragma once

#include <string>

namespace tv {

class AudioClip;

// Where sound goes: a real mixer or nowhere. Voices are numbered from 0; the audio system
// gives each player one voice for its whole life, so a backend never chooses a voice itself.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool silent() const = 0;
    // Makes the clip playable here (the header is already read). False with the reason.
    virtual bool Prepare(AudioClip& clip, const std::string& path, std::string& error) = 0;
    // Voices 0..count-1 exist from now on; the count only grows.
    virtual void EnsureVoices(int count) = 0;
    // Starts the clip from its beginning, cutting off whatever the voice was playing.
    virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    // Play, rising from silence over this many seconds; the clip still lasts its length.
    virtual void FadeIn(int voice, const AudioClip& clip, bool loop, float volume,
                        float /*seconds*/) {
        Play(voice, clip, loop, volume);
    }
    // Stop, except that what the voice was playing falls to silence over this many seconds
    // on its own. The voice itself is free at once: not playing, ready for the next clip.
    virtual void FadeOut(int voice, float /*seconds*/) { Stop(voice); }
    virtual bool Playing(int voice) const = 0;
    // 0..1, also while playing.
    virtual void SetVolume(int voice, float volume) = 0;
    virtual float Volume(int voice) const = 0;
    // Holds every voice where it is (the game is suspended) or lets them go on. Paused voices
    // still count as playing. A backend that keeps no time of its own ignores it.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace tv
