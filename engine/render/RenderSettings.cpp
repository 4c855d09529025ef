#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderSettings.h"

namespace tv {

RenderSettings::RenderSettings(World& world) : WorldSystem(world) {
    cameras_.reserve(4);
    // Cameras that came alive before the system was added still count.
    for (const auto& o : world.objects()) {
        for (const auto& c : o->components()) {
            auto* camera = dynamic_cast<Camera*>(c.get());
            if (camera && camera->isActiveAndEnabled()) AddCamera(camera);
        }
    }
}

// Numbers go out in fmt's shortest form that reads back as the same float (0.5, 1, 0.05,
// 0.5019608), the same as the rest of the trace; tools compare these lines as text.
void RenderSettings::SetFog(const Color& colour, float density) {
    if (!std::isfinite(density) || density < 0) {
        Log::Warning("[RenderSettings] refusing a fog density of {}", density);
        density = fogDensity_;
    }
    fogColour_ = colour;
    fogDensity_ = density;
    // Traced even when nothing changes: a stage whose scene already had its fog still
    // shows in the trace that it set it.
    Trace& trace = world().trace();
    if (trace.Enabled())
        trace.Write("fog",
                    fmt::format("{} {} {} {} {}", colour.r, colour.g, colour.b, colour.a, density));
}

// Traced even when it is the level in force: the settings popup applies the stored choice
// every time it opens, and the trace shows each time.
void RenderSettings::SetQualityLevel(int level) {
    quality_ = std::clamp(level, kMinQuality, kMaxQuality);
    Trace& trace = world().trace();
    if (trace.Enabled()) trace.Write("quality", fmt::format("{}", quality_));
}

void RenderSettings::AddCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void RenderSettings::RemoveCamera(Camera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

void RenderSettings::ApplyScene(SceneRenderSettings& scene) {
    sceneSettings_ = &scene;
    fogEnabled_ = scene.fogEnabled;
    SetFog(scene.fogColour, scene.fogDensity);
    ambientColour_ = scene.ambientColour;
}

void RenderSettings::ResetSceneSettings() {
    fogEnabled_ = false;
    ambientColour_ = kDefaultAmbientColour;
    // Quietly when nothing changes: a run of scenes without settings adds no lines.
    if (fogColour_ != kDefaultFogColour || fogDensity_ != kDefaultFogDensity)
        SetFog(kDefaultFogColour, kDefaultFogDensity);
}

void RenderSettings::OnSceneChanged() {
    // The new scene's settings applied themselves as it woke; an empty reference means the
    // scene has none and the last scene's fog must not linger.
    if (!sceneSettings_) ResetSceneSettings();
}

}  // namespace tv
