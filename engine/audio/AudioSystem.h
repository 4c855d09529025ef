#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/WorldSystem.h"

namespace tv {

class AudioPlayer;

// The game's sound: clips loaded by name from one folder, a voice for every audio player,
// and the master, music and effects volumes. It starts silent (headless runs and tests stay
// that way) and plays through the mixer once OpenDevice succeeds.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The folder of the game's built-in sounds: clip "sword_swing" is sword_swing.ogg there,
    // or sword_swing.wav when there is no .ogg of that name.
    // Clips already loaded stay; names that failed are tried again in the new folder.
    void SetClipFolder(std::string folder);
    const std::string& clipFolder() const { return folder_; }

    // Opens the audio device. False, with one warning, when there is none; sound then stays
    // silent. Whatever was playing stops, and clips load again for the device.
    bool OpenDevice();
    // Back to silent.
    void CloseDevice();
    bool deviceOpen() const { return !backend_->silent(); }
    // The game is suspended (its window lost focus or was minimised): the device holds every
    // sound, music included, where it is until resumed. The silent backend needs nothing: its
    // clips keep the world's unscaled time, which stands still meanwhile.
    void SetPaused(bool paused) { backend_->SetPaused(paused); }

    // The clip of that name, loaded on first use. Null when it is missing or damaged; that
    // is reported once, in one error naming the clip.
    const AudioClip* Clip(std::string_view name);

    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void SetGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groups_[Index(group)]; }

    // How many players hold a voice, and how many voices exist (freed ones are reused).
    int playerCount() const;
    int voiceCount() const { return static_cast<int>(players_.size()); }

    AudioBackend& backend() { return *backend_; }

private:
    friend class AudioPlayer;
    // A voice for the player until Detach.
    int Attach(AudioPlayer& player);
    const AudioClip* Clip(std::string_view name, const AudioPlayer* user);
    // What the voice plays falls away over `fade` seconds (0: stops at once).
    void Detach(int voice, float fade);
    void RefreshVolumes();
    void UseBackend(std::unique_ptr<AudioBackend> next);
    std::unique_ptr<AudioClip> Load(std::string_view name, std::string_view user);
    static size_t Index(AudioGroup g) { return static_cast<size_t>(g); }

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unique_ptr<AudioBackend> backend_;
    std::string folder_;
    // Null entries are names that failed, so that each is reported once.
    std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> clips_;
    std::vector<AudioPlayer*> players_;  // by voice; null for a free voice
    std::vector<int> freeVoices_;
    float master_ = 1;
    float groups_[2] = {1, 1};
};

}  // namespace tv
