#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace tv {

class Camera;
class SceneRenderSettings;

// What the renderer reads besides the scene: fog, ambient light and the quality level, and the
// list of live cameras. Fog and ambient light belong to the scene: a scene states them with a
// SceneRenderSettings component, and a scene without one gets the defaults back when it loads.
// The quality level is the player's and holds across scenes. Every setting of the fog is
// traced as "fog R G B A DENSITY" and of the quality as "quality N" (after holding it to
// 0..5), numbers in their shortest exact form.
class RenderSettings : public WorldSystem {
public:
    static constexpr int kMinQuality = 0;
    static constexpr int kMaxQuality = 5;
    static constexpr Color kDefaultFogColour{0.5f, 0.5f, 0.5f, 1};
    static constexpr float kDefaultFogDensity = 0.01f;
    static constexpr Color kDefaultAmbientColour{0.2f, 0.2f, 0.2f, 1};

    explicit RenderSettings(World& world);

    bool fogEnabled() const { return fogEnabled_; }
    void SetFogEnabled(bool on) { fogEnabled_ = on; }
    const Color& fogColour() const { return fogColour_; }
    float fogDensity() const { return fogDensity_; }
    void SetFogColour(const Color& colour) { SetFog(colour, fogDensity_); }
    // Exponential fog; a negative or non-finite density is refused with a warning.
    void SetFogDensity(float density) { SetFog(fogColour_, density); }
    // Both at once, traced once.
    void SetFog(const Color& colour, float density);

    const Color& ambientColour() const { return ambientColour_; }
    void SetAmbientColour(const Color& colour) { ambientColour_ = colour; }

    int qualityLevel() const { return quality_; }
    // Held to kMinQuality..kMaxQuality. The renderer maps the level onto its presets.
    void SetQualityLevel(int level);

    // Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void OnSceneChanged() override;

private:
    friend class Camera;
    friend class SceneRenderSettings;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void ApplyScene(SceneRenderSettings& scene);
    void ResetSceneSettings();

    bool fogEnabled_ = false;
    Color fogColour_ = kDefaultFogColour;
    float fogDensity_ = kDefaultFogDensity;
    Color ambientColour_ = kDefaultAmbientColour;
    int quality_ = kMaxQuality;
    std::vector<Camera*> cameras_;
    Ref<SceneRenderSettings> sceneSettings_;
};

}  // namespace tv
