#include "engine/render/EffectRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "engine/render/Glow.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/Trail.h"

namespace tv {

namespace {

// The fog is taken into the alpha at each corner: a quad's colour is even across it or
// changes along it as smoothly as the fog does.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColour;
flat out float vShape;
void main() {
    vUv = aUv;
    vColour = vec4(aColour.rgb, aColour.a * exp(-uFogDensity * distance(aPosition, uCamera)));
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes: 0 a ribbon, soft along both edges; 1 a soft disc; 2 a disc with a crisp rim. Every
// pixel works out all three (a software renderer runs both sides of a branch), so each is a
// few operations on the squared distance from the centre.
const char* const kFragmentSource = R"(
in vec2 vUv;
in vec4 vColour;
flat in float vShape;
out vec4 fragColour;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float d = dot(p, p);
    float q = clamp(1.0 - d, 0.0, 1.0);
    float a = vShape < 0.5 ? 1.0 - p.y * p.y : vShape < 1.5 ? q * q : min(q / 0.19, 1.0);
    // No discard of the nearly clear pixels: blending them changes nothing visible, and a
    // software renderer blends the whole block anyway.
    fragColour = vec4(vColour.rgb, a * vColour.a);
}
)";

constexpr float kRibbon = 0;
constexpr float kSoftDisc = 1;
constexpr float kHardDisc = 2;
constexpr float kMaxStretch = 2.4f;

Color Fade(const Color& from, const Color& to, float t) {
    // Clamped, so a trail point older than the lifetime keeps the end colour instead of running
    // past it.
    t = Clamp01(t);
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
            Lerp(from.a, to.a, t)};
}

}  // namespace

EffectRenderer::EffectRenderer() {
    // Any one pass may use up the whole budget, so each gets room for all of it and no list has to
    // grow during a frame.
    for (auto& pass : passes_)
        pass.reserve(static_cast<size_t>(kMaxQuads) * 4);
    upload_.reserve(static_cast<size_t>(kMaxQuads) * 4);
    // Sized, not just reserved, because Collect is handed the raw array to fill.
    particles_.resize(kMaxQuads);
}

EffectRenderer::~EffectRenderer() {
    Destroy();
}

bool EffectRenderer::Init(std::string& error) {
    if (!program_.Build("effects", kVertexSource, kFragmentSource, "", error)) return false;
    viewProjection_ = program_.Location("uViewProjection");
    camera_ = program_.Location("uCamera");
    fogDensity_ = program_.Location("uFogDensity");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    GlMemory::Buffer(vertexBuffer_, kMaxQuads * 4 * sizeof(Vertex));
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(kMaxQuads) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(kMaxQuads); ++q)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q * 4 + i);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    GlMemory::Buffer(indexBuffer_, indices.size() * sizeof(uint32_t));
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(9 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void EffectRenderer::Destroy() {
    program_.Destroy();
    GlMemory::Forget(GlMemory::Kind::Buffer, vertexBuffer_);
    GlMemory::Forget(GlMemory::Kind::Buffer, indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vertexBuffer_ = indexBuffer_ = vao_ = 0;
}

// Corners a, b, c, d in order round the quad: a and b take `near`, c and d `far`.
void EffectRenderer::Quad(Pass pass, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                          const Color& near, const Color& far, float shape) {
    // Refusing whole quads keeps every list a multiple of four vertices, which the index
    // arithmetic in Draw relies on.
    if (quads_ >= kMaxQuads) return;
    ++quads_;
    std::vector<Vertex>& out = passes_[pass];
    // u runs from the near edge to the far one and v from side to side, so a ribbon, which the
    // shader softens along v, fades at its sides and not at its joints.
    out.push_back({a.x, a.y, a.z, 0, 0, near.r, near.g, near.b, near.a, shape});
    out.push_back({b.x, b.y, b.z, 0, 1, near.r, near.g, near.b, near.a, shape});
    out.push_back({c.x, c.y, c.z, 1, 1, far.r, far.g, far.b, far.a, shape});
    out.push_back({d.x, d.y, d.z, 1, 0, far.r, far.g, far.b, far.a, shape});
}

void EffectRenderer::Billboard(Pass pass, const SceneView& view, const Vec3& centre, float size,
                               const Color& colour) {
    if (size <= 0 || colour.a <= 0) return;
    // `size` is the full width, so each corner lies half of it from the centre along both camera
    // axes.
    const Vec3 r = view.cameraRight * (0.5f * size);
    const Vec3 u = view.cameraUp * (0.5f * size);
    Quad(pass, centre - r - u, centre - r + u, centre + r + u, centre + r - u, colour, colour,
         kSoftDisc);
}

void EffectRenderer::AddShadows(const RenderScene& scene, const SceneView& view,
                                const QualityPreset& preset) {
    if (preset.shadows == ShadowDetail::None) return;
    const float shape = preset.shadows == ShadowDetail::Hard ? kHardDisc : kSoftDisc;
    // A cast shadow falls away from the light, stretched the lower the light stands; a disc
    // lies square under its character.
    Vec3 along(1, 0, 0), across(0, 0, 1);
    float stretch = 1;
    if (preset.shadows == ShadowDetail::Cast) {
        const Vec3 ground(-view.toLight.x, 0, -view.toLight.z);
        const float flat = glm::length(ground);
        if (flat > 1e-3f) {
            along = ground / flat;
            across = Vec3(-along.z, 0, along.x);
            stretch = std::min(1 + 1.5f * flat / std::max(view.toLight.y, 0.2f), kMaxStretch);
        }
    }
    for (const BlobShadow* s : scene.shadows) {
        Vec3 c;
        float radius = 0, alpha = 0;
        if (!s->Footprint(c, radius, alpha)) continue;
        const Color dark{0, 0, 0, alpha};
        const Vec3 x = along * (radius * stretch), z = across * radius;
        c += along * (radius * (stretch - 1));
        Quad(kShadows, c - x - z, c - x + z, c + x + z, c + x - z, dark, dark, shape);
    }
}

void EffectRenderer::AddParticles(const RenderScene& scene, const SceneView& view,
                                  const QualityPreset& preset) {
    // Emitters take only what is left of the budget, and each one overwrites particles_, so its
    // billboards are made before the next is collected.
    for (const ParticleEmitter* e : scene.emitters) {
        const int n =
            e->Collect(view.time, preset.particleShare, particles_.data(), kMaxQuads - quads_);
        const Pass pass = e->additive ? kAdditive : kCovering;
        for (int i = 0; i < n; ++i)
            Billboard(pass, view, particles_[static_cast<size_t>(i)].position,
                      particles_[static_cast<size_t>(i)].size,
                      particles_[static_cast<size_t>(i)].colour);
    }
}

void EffectRenderer::AddTrails(RenderScene& scene, const SceneView& view) {
    for (Trail* t : scene.trails) {
        // Sampling comes before the points are read, and it is why the scene is not const here.
        t->Sample(view.time);
        const Pass pass = t->additive ? kAdditive : kCovering;
        // The floor keeps a lifetime of zero from dividing by zero below.
        const float life = std::max(t->lifetime, 1e-4f);
        // One quad joins each pair of neighbours: four points give three quads, and fewer than two
        // give none.
        for (int i = 0; i + 1 < t->pointCount(); ++i) {
            const Trail::Point& p = t->point(i);
            const Trail::Point& q = t->point(i + 1);
            Vec3 ap = p.halfAcross, aq = q.halfAcross;
            if (t->faceCamera) {
                // Across the path and across the line of sight: the ribbon shows its face.
                const Vec3 along = q.position - p.position;
                const Vec3 side = glm::cross(along, view.cameraPosition - p.position);
                const float len = glm::length(side);
                // The cross product vanishes when the segment points straight at the camera or has
                // no length; there is no side to widen it towards, so it is skipped.
                if (len < 1e-6f) continue;
                // Only the direction is replaced; the length of halfAcross still sets the ribbon's
                // width at each end.
                ap = side / len * glm::length(p.halfAcross);
                aq = side / len * glm::length(q.halfAcross);
            }
            // Colour follows age: 0.5 into a lifetime of 2 is a quarter of the way to endColour.
            // The next segment starts from this one's second point, so colours match at the joint.
            const Color cp =
                Fade(t->startColour, t->endColour, static_cast<float>(view.time - p.time) / life);
            const Color cq =
                Fade(t->startColour, t->endColour, static_cast<float>(view.time - q.time) / life);
            Quad(pass, p.position - ap, p.position + ap, q.position + aq, q.position - aq, cp, cq,
                 kRibbon);
        }
    }
}

// A glow is a light in the air, not a flat disc: one that sits in the ground or in a body
// would be cut off along the line where it goes in. So it is drawn a size and a half of its
// radius nearer the camera, shrunk so that it covers the same part of the screen; whatever it
// still meets there lies where its edge has faded.
void EffectRenderer::AddGlows(const RenderScene& scene, const SceneView& view) {
    constexpr float kPull = 0.75f;     // of the glow's size
    constexpr float kKeepAway = 1.0f;  // from the camera, world units
    for (const Glow* g : scene.glows) {
        const Vec3 centre = g->transform().TransformPoint(g->offset);
        const float size = g->SizeAt(view.time);
        const Vec3 toCamera = view.cameraPosition - centre;
        const float distance = glm::length(toCamera);
        const float pull = std::min(kPull * size, std::max(0.0f, distance - kKeepAway));
        if (distance <= 1e-4f || pull <= 0) {
            Billboard(kAdditive, view, centre, size, g->colour);
            continue;
        }
        Billboard(kAdditive, view, centre + toCamera * (pull / distance),
                  size * (distance - pull) / distance, g->colour);
    }
}

void EffectRenderer::Prepare(RenderScene& scene, const SceneView& view, const QualityPreset& preset,
                             RenderStats& stats) {
    quads_ = 0;
    for (auto& pass : passes_)
        pass.clear();
    AddShadows(scene, view, preset);
    AddGlows(scene, view);
    AddTrails(scene, view);
    AddParticles(scene, view, preset);
    stats.effectQuads += quads_;

    upload_.clear();
    for (size_t p = 0; p < kPassCount; ++p) {
        firstVertex_[p] = upload_.size();
        upload_.insert(upload_.end(), passes_[p].begin(), passes_[p].end());
    }
    if (upload_.empty()) return;
    // Written over in place: a fresh store each frame (orphaning) makes a software renderer
    // map and clear new pages every frame.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(Vertex)),
                    upload_.data());
}

void EffectRenderer::Draw(Pass pass, const SceneView& view, bool additive, RenderStats& stats) {
    const size_t vertices = passes_[pass].size();
    if (vertices == 0) return;
    program_.Use();
    ShaderProgram::Set(viewProjection_, view.viewProjection);
    ShaderProgram::Set(camera_, view.cameraPosition);
    ShaderProgram::Set(fogDensity_, view.fogDensity);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's alpha stays opaque: screenshots are taken straight from it.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Every pass is whole quads and the index buffer repeats one quad's pattern for all of
    // them, so starting at the pass's first quad's indices draws its vertices without a base
    // vertex (which WebGL2 lacks).
    const size_t firstIndex = firstVertex_[pass] / 4 * 6;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices / 4 * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(vertices / 2);
    glDepthMask(GL_TRUE);
}

void EffectRenderer::DrawShadows(const SceneView& view, RenderStats& stats) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the viewer in depth, so that they win the depth test
    // against the ground they almost touch. It is switched off afterwards to leave other drawing
    // unshifted.
    glPolygonOffset(-1, -1);
    Draw(kShadows, view, false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void EffectRenderer::DrawCovering(const SceneView& view, RenderStats& stats) {
    Draw(kCovering, view, false, stats);
}

// The blend adds light without dimming what is behind, so overlapping quads in this pass give the
// same sum in any order, up to the target's limit.
void EffectRenderer::DrawAdditive(const SceneView& view, RenderStats& stats) {
    Draw(kAdditive, view, true, stats);
}

}  // namespace tv
