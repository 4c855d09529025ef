/*
 * Turns a change of the flags into one suspend or one resume. The caller passes the state from
 * before the change, and equal states end the call, so a second reason to be away does nothing.
 */
#include "engine/app/Suspension.h"

#include "engine/app/DeviceInput.h"
#include "engine/app/FrameClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

void Suspension::Apply(bool wasActive, World* world, DeviceInput& devices, FrameClock& clock,
                       Input& input) const {
    const bool now = active();
    if (now == wasActive) return;
    // Without a world or an audio system the sound steps are skipped; input and clock are still
    // handled.
    AudioSystem* audio = world ? world->GetSystem<AudioSystem>() : nullptr;
    if (now) {
        devices.ReleaseAll(input);
        if (audio) audio->SetPaused(true);
        Log::Info("[App] suspended: the window {}", background  ? "went to the background"
                                                    : minimised ? "was minimised"
                                                                : "lost focus");
        return;
    }
    if (audio) audio->SetPaused(false);
    clock.Restart();
    devices.Refresh(input);
    Log::Info("[App] resumed");
}

}  // namespace tv
