#include "engine/audio/SilentBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace tv {

namespace {
// Frame deltas summed in double land a hair off the exact length; like waits, a clip is
// over once it is within this of its end.
constexpr double kTolerance = 1e-9;
}  // namespace

bool SilentBackend::Prepare(AudioClip&, const std::string&, std::string&) {
    return true;
}

void SilentBackend::EnsureVoices(int count) {
    if (count > static_cast<int>(voices_.size())) voices_.resize(static_cast<size_t>(count));
}

void SilentBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.startedAt = time_.unscaledFrameEndTime();
    v.length = clip.length();
    v.loop = loop;
    v.volume = volume;
    v.active = true;
}

void SilentBackend::Stop(int voice) {
    voices_[static_cast<size_t>(voice)].active = false;
}

bool SilentBackend::Playing(int voice) const {
    const Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.active) return false;
    if (v.loop) return v.length > 0;
    return time_.unscaledFrameEndTime() - v.startedAt < v.length - kTolerance;
}

void SilentBackend::SetVolume(int voice, float volume) {
    voices_[static_cast<size_t>(voice)].volume = volume;
}

float SilentBackend::Volume(int voice) const {
    return voices_[static_cast<size_t>(voice)].volume;
}

}  // namespace tv
