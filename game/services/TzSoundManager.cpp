#include "game/services/TzSoundManager.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

TV_COMPONENT(TzSoundManager) {
    t.Field("audioClipSound", &TzSoundManager::audioClipSound);
    t.Field("audioSource", &TzSoundManager::audioSource);
    t.Field("audioSourceBGM", &TzSoundManager::audioSourceBGM);
    t.Field("audioClipBGM", &TzSoundManager::audioClipBGM);
}

namespace {

// Logs and traces show the identifier's name; a value without one shows as its number.
template <class E>
std::string NameOf(E value) {
    const int number = static_cast<int>(value);
    if (const tv::EnumValue* e = tv::TypeOf<E>().FindEnum(number)) return e->name;
    return std::to_string(number);
}

bool IsIndexOf(int index, const std::vector<std::string>& clips) {
    return index >= 0 && static_cast<size_t>(index) < clips.size();
}

}  // namespace

void TzSoundManager::Awake() {
    if (!Instance) {
        Instance = this;
        gameObject().DontDestroyOnLoad();
        SetBGM(BGMType::Menu);
        return;
    }
    // A later scene may bring a sound manager of its own; the one already running keeps its
    // music going. The copy goes at once, before any of its players can sound.
    if (Instance.Get() != this) world().DestroyNow(&gameObject());
}

bool TzSoundManager::InRange(SoundType type) const {
    if (IsIndexOf(static_cast<int>(type), audioClipSound)) return true;
    tv::Log::Error("[TzSoundManager] Play Sound Error - index over - type: " + NameOf(type));
    return false;
}

// A player that cannot sound (disabled, or on an inactive object) is passed over rather than
// handed a clip it would swallow.
tv::AudioPlayer* TzSoundManager::FreePoolPlayer() const {
    for (const tv::Ref<tv::AudioPlayer>& ref : audioSource) {
        tv::AudioPlayer* player = ref.Get();
        if (!player || !player->enabled() || !player->gameObject().activeInHierarchy()) continue;
        if (!player->isPlaying()) return player;
    }
    return nullptr;
}

void TzSoundManager::PlaySound(SoundType type) {
    if (!InRange(type)) return;
    tv::Trace& trace = world().trace();
    tv::AudioPlayer* player = FreePoolPlayer();
    if (!player) {
        if (trace.Enabled()) trace.Write("sound-dropped", NameOf(type));
        return;
    }
    player->SetClip(audioClipSound[static_cast<size_t>(type)]);
    if (trace.Enabled()) trace.Write("sound", NameOf(type));
    player->Play();
}

void TzSoundManager::PlaySound(SoundType type, tv::Object* target) {
    if (!InRange(type)) return;
    PlaySound(audioClipSound[static_cast<size_t>(type)], target);
}

void TzSoundManager::PlaySound(const std::string& sound, tv::Object* target) {
    if (!target || target->destroyed()) {
        tv::Log::Error("[TzSoundManager] Play Sound Error - target is null");
        return;
    }
    auto* player = target->AddComponent<tv::AudioPlayer>();
    player->SetClip(sound);
    player->playOnAwake = true;
    player->SetEnabled(true);
    player->Play();
    // Run by the sound manager, which outlives the target's scene.
    StartRoutine(DestroySoundAuto(player));
}

void TzSoundManager::PlaySoundResouce(const std::string& name, tv::Object* target) {
    // A name that does not load (reported once by the audio system) leaves the player
    // without a clip: it stays silent and goes away at the end of the frame.
    tv::AudioSystem* audio = world().GetSystem<tv::AudioSystem>();
    const bool loaded = audio && audio->Clip(name);
    PlaySound(loaded ? name : std::string(), target);
}

tv::Routine TzSoundManager::DestroySoundAuto(tv::Ref<tv::AudioPlayer> sound) {
    co_await tv::EndOfFrame();
    // The player reads empty once it, or the object carrying it, has been destroyed.
    while (tv::AudioPlayer* player = sound.Get()) {
        if (!player->isPlaying()) {
            world().Destroy(player);
            co_return;
        }
        co_await tv::EndOfFrame();
    }
}

void TzSoundManager::SetBGM(BGMType type) {
    // Asking for the piece already chosen never restarts it, even after StopBGM.
    if (type == selectType) return;
    const int index = static_cast<int>(type);
    if (!IsIndexOf(index, audioClipBGM)) {
        tv::Log::Error("[TzSoundManager] Set BGM Error - index over - type: " + NameOf(type));
        return;
    }
    tv::AudioPlayer* player = audioSourceBGM.Get();
    if (!player) {
        tv::Log::Error("[TzSoundManager] audioSourceBGM is null");
        return;
    }
    selectType = type;
    player->Stop();
    player->SetClip(audioClipBGM[static_cast<size_t>(index)]);
    world().trace().Write("music", NameOf(type));
    player->Play();
}

void TzSoundManager::StopBGM() {
    tv::AudioPlayer* player = audioSourceBGM.Get();
    if (!player) {
        tv::Log::Error("[TzSoundManager] audioSourceBGM is null");
        return;
    }
    player->Stop();
    world().trace().Write("music-stop");
}

void TzSoundManager::StopBGMAndForget() {
    StopBGM();
    selectType = BGMType::Init;
}

}  // namespace game
