#pragma once

#include <string>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace tv {

class AudioSystem;

// Plays one clip at a time on its object. A player that is disabled, or whose object is
// inactive, is silent: disabling stops it and Play is refused until it is enabled again.
// Added at run time with AddComponent it behaves the same, and destroying it (or its
// object) stops its sound and frees its voice.
class AudioPlayer : public Component {
public:
    std::string clip;  // the clip's name; empty plays nothing
    // Starts the clip whenever the player comes alive: created, enabled or its object
    // activated. A player already playing is left as it is.
    bool playOnAwake = true;
    bool loop = false;  // read when playing starts
    float volume = 1;   // 0..1; values outside are clamped, with a warning from content
    bool mute = false;  // silences without stopping: is-playing still runs its course
    // Seconds the sound takes to rise when it starts and to fall away when it is stopped,
    // replaced or its player goes (0: at once). The player itself is free the moment it is
    // stopped; only what was playing fades, so music can fade into the next piece.
    float fade = 0;
    AudioGroup group = AudioGroup::Effects;

    // Starts the clip from its beginning, cutting off what this player was playing. Traced
    // as "play CLIPNAME". Nothing happens without a clip, for a clip that cannot be loaded
    // (reported once) or on a disabled player.
    void Play();
    void Stop();
    bool isPlaying() const;
    // A different clip stops the one playing.
    void SetClip(std::string name);
    void SetVolume(float value);
    void SetMute(bool on);
    // The volume the backend plays at: own volume, group and master together.
    float EffectiveVolume() const;
    // The voice this player holds, -1 before it has one.
    int voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioPlayer() override;

private:
    friend class AudioSystem;
    bool EnsureVoice();
    void Release();
    void ApplyVolume();
    void Forget();
    std::string Path() const;

    // The world's audio system; it outlives every component of its world.
    AudioSystem* system_ = nullptr;
    int voice_ = -1;
    bool warnedDisabled_ = false;
};

}  // namespace tv
