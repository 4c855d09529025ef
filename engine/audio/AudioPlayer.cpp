/*
 * Turns a component's clip, volume and fade settings into calls on one backend voice. The voice
 * comes from the world's AudioSystem the first time it is needed and goes back through Release.
 * While voice_ is 0 or more, system_ is set, and Stop, isPlaying and ApplyVolume dereference it on
 * that basis. Volume changes run through ApplyVolume and EffectiveVolume to the backend, whether
 * the player or the system starts them.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tv {

namespace {
constexpr float kLongestFade = 10;  // seconds
}  // namespace

TV_COMPONENT(AudioPlayer) {
    t.Field("clip", &AudioPlayer::clip);
    t.Field("playOnAwake", &AudioPlayer::playOnAwake);
    t.Field("loop", &AudioPlayer::loop);
    t.Field("volume", &AudioPlayer::volume);
    t.Field("mute", &AudioPlayer::mute);
    t.Field("group", &AudioPlayer::group);
    t.Field("fade", &AudioPlayer::fade);
    t.Method("Play", &AudioPlayer::Play);
    t.Method("Stop", &AudioPlayer::Stop);
}

AudioPlayer::~AudioPlayer() {
    Release();
}

void AudioPlayer::Awake() {
    if (volume < 0 || volume > 1) {
        Log::Warning("[AudioPlayer] {}: volume {} is outside 0..1; using {}", Path(), volume,
                     Clamp01(volume));
        volume = Clamp01(volume);
    }
    // Written as a negated range check so that NaN fails it too. A fade of 12 becomes 10, while -1
    // and NaN become 0.
    if (!(fade >= 0 && fade <= kLongestFade)) {
        const float held = fade > kLongestFade ? kLongestFade : 0.0f;
        Log::Warning("[AudioPlayer] {}: fade {} is outside 0..{}; using {}", Path(), fade,
                     kLongestFade, held);
        fade = held;
    }
    EnsureVoice();
}

void AudioPlayer::OnEnable() {
    if (playOnAwake && !isPlaying()) Play();
}

void AudioPlayer::OnDisable() {
    Stop();
}

void AudioPlayer::OnDestroy() {
    Release();
}

// Another component may play this one from its own Awake, before this player's Awake has
// run; the voice is taken on first need, not only at Awake.
bool AudioPlayer::EnsureVoice() {
    if (voice_ >= 0) return true;
    if (destroyed()) return false;
    system_ = world().GetSystem<AudioSystem>();
    if (!system_) {
        Log::ErrorOnce("audio:no-system",
                       "[AudioPlayer] the world has no audio system; every player is silent");
        return false;
    }
    voice_ = system_->Attach(*this);
    return true;
}

void AudioPlayer::Release() {
    // Both OnDestroy and the destructor come here; resetting voice_ makes the second call do
    // nothing, so a voice is not put on the free list twice.
    if (voice_ >= 0 && system_) system_->Detach(voice_, fade);
    voice_ = -1;
}

// Called from the system's destructor, so that a player destroyed later does not detach from a
// system that is gone.
void AudioPlayer::Forget() {
    system_ = nullptr;
    voice_ = -1;
}

void AudioPlayer::Play() {
    // Alive as far as sound goes: enabled on an active object, even if this player's own
    // OnEnable is still to come in the same wake.
    if (destroyed() || !enabled() || !gameObject().activeInHierarchy()) {
        if (!warnedDisabled_)
            Log::Warning("[AudioPlayer] {}: a disabled player cannot play \"{}\"", Path(), clip);
        // Not reset anywhere, so each player warns at most once however often it is refused.
        warnedDisabled_ = true;
        return;
    }
    // The order matters: a player without a clip returns before it takes a voice.
    if (clip.empty() || !EnsureVoice()) return;
    const AudioClip* loaded = system_->Clip(clip, this);
    if (!loaded) return;
    world().trace().Write("play", clip);
    if (fade > 0)
        system_->backend().FadeIn(voice_, *loaded, loop, EffectiveVolume(), fade);
    else
        system_->backend().Play(voice_, *loaded, loop, EffectiveVolume());
}

void AudioPlayer::Stop() {
    if (voice_ < 0) return;
    if (fade > 0)
        system_->backend().FadeOut(voice_, fade);
    else
        system_->backend().Stop(voice_);
}

bool AudioPlayer::isPlaying() const {
    return voice_ >= 0 && system_->backend().Playing(voice_);
}

void AudioPlayer::SetClip(std::string name) {
    if (name == clip) return;
    // Stops under the old clip, with the player's fade; setting the same name again leaves the
    // sound running.
    Stop();
    clip = std::move(name);
}

void AudioPlayer::SetVolume(float value) {
    volume = Clamp01(value);
    ApplyVolume();
}

void AudioPlayer::SetMute(bool on) {
    mute = on;
    ApplyVolume();
}

float AudioPlayer::EffectiveVolume() const {
    if (mute) return 0;
    const float own = Clamp01(volume);
    if (!system_) return own;
    // With own volume 0.5, group 0.8 and master 0.5 the voice plays at 0.2.
    return own * system_->groupVolume(group) * system_->masterVolume();
}

void AudioPlayer::ApplyVolume() {
    if (voice_ >= 0) system_->backend().SetVolume(voice_, EffectiveVolume());
}

std::string AudioPlayer::Path() const {
    std::string path = gameObject().name();
    // Walks up through the parents, putting each name in front: Bell under Door under Level gives
    // Level/Door/Bell.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace tv
