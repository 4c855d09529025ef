/*
 * Keeps the clip cache, the table of voices and the volumes, and passes playback to whichever
 * backend is current. A clip name goes through the cache to Load, which checks the name, finds the
 * file, reads its header and has the backend prepare it. A voice number is both an index into
 * players_ and the backend's own voice, so the two must grow together. Clips belong to the backend
 * that prepared them, so replacing it empties the cache.
 */
#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/OggHeader.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tv {

namespace {

// A clip name as a message can show it: one line, whatever content put in it.
std::string Printable(std::string_view name) {
    std::string out;
    for (unsigned char ch : name) {
        // A newline in a name shows as \x0a. Reading the bytes as unsigned keeps those from 0x80
        // up, as in UTF-8 text, from counting as below 0x20.
        if (ch < 0x20 || ch == 0x7F)
            out += fmt::format("\\x{:02x}", ch);
        else
            out.push_back(static_cast<char>(ch));
    }
    return out;
}

}  // namespace

AudioSystem::AudioSystem(World& world)
    : WorldSystem(world), backend_(std::make_unique<SilentBackend>(world.time())) {}

AudioSystem::~AudioSystem() {
    // Players still attached drop their pointer first; their own destructors would otherwise call
    // Detach on a destroyed system.
    for (AudioPlayer* p : players_)
        if (p) p->Forget();
    // Chunks go back to the mixer before it closes.
    clips_.clear();
    backend_.reset();
}

void AudioSystem::SetClipFolder(std::string folder) {
    folder_ = std::move(folder);
    std::erase_if(clips_, [](const auto& entry) { return !entry.second; });
}

bool AudioSystem::OpenDevice() {
    if (deviceOpen()) return true;
    std::string why;
    std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(why);
    if (!mixer) {
        Log::Warning("[AudioSystem] no audio device ({}); the game plays silent", why);
        return false;
    }
    Log::Info("[AudioSystem] audio device open at {} Hz", mixer->frequency());
    UseBackend(std::move(mixer));
    return true;
}

void AudioSystem::CloseDevice() {
    if (!deviceOpen()) return;
    UseBackend(std::make_unique<SilentBackend>(world().time()));
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> next) {
    // Free slots are stopped as well as held ones.
    for (size_t v = 0; v < players_.size(); ++v)
        backend_->Stop(static_cast<int>(v));
    // Clips hold the old backend's copies of their samples: free them while it still runs.
    clips_.clear();
    backend_ = std::move(next);
    // The new backend is given as many voices as there are slots, so the numbers players already
    // hold stay valid; only then can volumes be set on them.
    backend_->EnsureVoices(voiceCount());
    RefreshVolumes();
}

const AudioClip* AudioSystem::Clip(std::string_view name) {
    return Clip(name, nullptr);
}

// The user's name is only worked out for the message of a first load.
const AudioClip* AudioSystem::Clip(std::string_view name, const AudioPlayer* user) {
    // A name that failed before is found here with a null clip and returns without another load or
    // message.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    const std::string who = user ? user->Path() + ": AudioPlayer.clip" : std::string();
    std::unique_ptr<AudioClip> clip = Load(name, who);
    // Taken before the move empties the unique_ptr. The clip lives on the heap, so the pointer
    // survives a rehash of the map.
    const AudioClip* result = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return result;
}

std::unique_ptr<AudioClip> AudioSystem::Load(std::string_view name, std::string_view user) {
    const std::string shown = Printable(name);
    const std::string what =
        user.empty() ? fmt::format("clip \"{}\"", shown) : fmt::format("{} \"{}\"", user, shown);
    std::string why;
    // Must come before the name is joined to the folder below, since content supplies it.
    if (!AudioClip::CheckName(name, why)) {
        Log::Error("[AudioSystem] {}: {}", what, why);
        return nullptr;
    }
    if (folder_.empty()) {
        Log::Error("[AudioSystem] {}: no clip folder is set", what);
        return nullptr;
    }
    // The game's own clips are Ogg Vorbis; a WAV file of the same name is read as well.
    const std::filesystem::path base = std::filesystem::path(folder_) / std::string(name);
    const std::string ogg = base.string() + ".ogg";
    const std::string wav = base.string() + ".wav";
    std::error_code ec;
    // The error_code overload yields false on a file system error instead of throwing. When both
    // files exist the .ogg wins, and if it turns out damaged the load fails without trying the
    // .wav.
    const bool isOgg = std::filesystem::is_regular_file(ogg, ec);
    if (!isOgg && !std::filesystem::is_regular_file(wav, ec)) {
        Log::Error("[AudioSystem] {}: there is no {} or {}", what, wav, ogg);
        return nullptr;
    }
    const std::string& path = isOgg ? ogg : wav;
    WavHeader header;
    if (!(isOgg ? OggHeader::Read(path, header, why) : WavHeader::Read(path, header, why))) {
        Log::Error("[AudioSystem] {}: {}: {}", what, path, why);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(std::string(name), header);
    if (!backend_->Prepare(*clip, path, why)) {
        Log::Error("[AudioSystem] {}: {}: {}", what, path, why);
        return nullptr;
    }
    return clip;
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    RefreshVolumes();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groups_[Index(group)] = Clamp01(volume);
    RefreshVolumes();
}

void AudioSystem::RefreshVolumes() {
    for (AudioPlayer* p : players_)
        if (p) p->ApplyVolume();
}

int AudioSystem::playerCount() const {
    // Slots are not removed, only marked free: 5 slots with 2 free means 3 players.
    return static_cast<int>(players_.size() - freeVoices_.size());
}

int AudioSystem::Attach(AudioPlayer& player) {
    int voice;
    if (!freeVoices_.empty()) {
        // The voice freed last is reused first: with 1 and then 3 freed, the next player gets 3.
        voice = freeVoices_.back();
        freeVoices_.pop_back();
        players_[static_cast<size_t>(voice)] = &player;
    } else {
        voice = voiceCount();
        // Added before the backend call because voiceCount is the size of this list: a third
        // player gets voice 2 and the backend is asked for 3.
        players_.push_back(&player);
        backend_->EnsureVoices(voiceCount());
    }
    return voice;
}

void AudioSystem::Detach(int voice, float fade) {
    if (fade > 0)
        backend_->FadeOut(voice, fade);
    else
        backend_->Stop(voice);
    // The empty slot keeps RefreshVolumes from reaching the departed player.
    players_[static_cast<size_t>(voice)] = nullptr;
    freeVoices_.push_back(voice);
}

}  // namespace tv
