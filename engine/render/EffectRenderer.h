#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ShaderProgram.h"

namespace tv {

class RenderScene;
struct QualityPreset;
struct RenderStats;
struct SceneView;

// Blob shadows, particles, trails and glows: flat quads built on the CPU each frame into one
// stream (a few thousand at most) and drawn in three passes. Shadows darken the ground
// before see-through parts are drawn; covering effects blend over the picture; glows and
// additive effects add light to it last. None of them writes depth, and all fade into fog.
class EffectRenderer {
public:
    // Past this many quads in one frame the rest are left out.
    static constexpr int kMaxQuads = 8192;

    EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;
    ~EffectRenderer();

    bool Init(std::string& error);
    void Destroy();

    // Samples the trails and builds this frame's quads.
    void Prepare(RenderScene& scene, const SceneView& view, const QualityPreset& preset,
                 RenderStats& stats);
    void DrawShadows(const SceneView& view, RenderStats& stats);
    void DrawCovering(const SceneView& view, RenderStats& stats);
    void DrawAdditive(const SceneView& view, RenderStats& stats);

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
        float shape;
    };
    enum Pass { kShadows, kCovering, kAdditive, kPassCount };

    void Quad(Pass pass, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
              const Color& near, const Color& far, float shape);
    void Billboard(Pass pass, const SceneView& view, const Vec3& centre, float size,
                   const Color& colour);
    void AddShadows(const RenderScene& scene, const SceneView& view, const QualityPreset& preset);
    void AddParticles(const RenderScene& scene, const SceneView& view, const QualityPreset& preset);
    void AddTrails(RenderScene& scene, const SceneView& view);
    void AddGlows(const RenderScene& scene, const SceneView& view);
    void Draw(Pass pass, const SceneView& view, bool additive, RenderStats& stats);

    ShaderProgram program_;
    int viewProjection_ = -1;
    int camera_ = -1;
    int fogDensity_ = -1;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;

    std::array<std::vector<Vertex>, kPassCount> passes_;
    std::array<size_t, kPassCount> firstVertex_{};
    std::vector<Vertex> upload_;
    std::vector<Particle> particles_;
    int quads_ = 0;
};

}  // namespace tv
