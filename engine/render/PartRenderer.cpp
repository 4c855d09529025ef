#include "engine/render/PartRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/model/ModelPart.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/Silhouette.h"

namespace tv {

namespace {

// Two ways of shading. Per pixel: the light from the interpolated normal, and exponential fog
// by the true distance to the camera. Per corner (cheaper, for weak devices): the light and a
// linear fog by the distance along the view, both worked out at each vertex and blended into
// its colour, so that a pixel costs no more than its colour's interpolation. The linear fog
// is gone at twice the distance where the exponential one is at a third. On a flat face the
// light is the same at every corner and the distance along the view is linear in position,
// so the blend is exact across even a wide ground face, as long as the face ends before the
// fog closes in; one that reaches past it fogs a little lighter towards its far edge.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uCameraForward;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uFogDensity;
uniform vec3 uFogColour;
#ifdef PIXEL_SHADING
out vec4 vColour;
out vec3 vNormal;
out vec3 vWorld;
#else
out vec3 vColour;
flat out float vAlpha;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
    // Normals go through the cofactors of the part's matrix: its inverse transpose but for a
    // scale, which normalising takes out, so stretched parts keep true normals.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 normal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
#ifdef PIXEL_SHADING
    vNormal = normal;
    vWorld = world.xyz;
    vColour = iColour;
#else
    float light = max(dot(normalize(normal), uToLight), 0.0);
    vec3 lit = iColour.rgb * (uAmbient + uLightColour * light);
    float depth = max(dot(world.xyz - uCamera, uCameraForward), 0.0);
    float fog = clamp(1.0 - 0.5 * uFogDensity * depth, 0.0, 1.0);
    vColour = mix(uFogColour, lit, fog);
    vAlpha = iColour.a;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentSource = R"(
#ifdef PIXEL_SHADING
in vec4 vColour;
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uCamera;
uniform float uFogDensity;
uniform vec3 uFogColour;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
#else
in vec3 vColour;
flat in float vAlpha;
#endif
out vec4 fragColour;
void main() {
#ifdef PIXEL_SHADING
    vec3 n = normalize(vNormal);
    vec3 lit = vColour.rgb * (uAmbient + uLightColour * max(dot(n, uToLight), 0.0));
#ifdef HIGHLIGHTS
    // The light's glint, and a rim of light round upright outlines (not along the street,
    // which the camera sees at a grazing angle far off).
    vec3 v = normalize(uCamera - vWorld);
    float glint = pow(max(dot(reflect(-uToLight, n), v), 0.0), 16.0);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0) * (1.0 - abs(n.y));
    lit += uLightColour * (0.45 * glint) + (uLightColour + uAmbient) * (0.4 * rim);
#endif
    float fog = exp(-uFogDensity * distance(vWorld, uCamera));
    fragColour = vec4(mix(uFogColour, lit, fog), vColour.a);
#else
    fragColour = vec4(vColour, vAlpha);
#endif
}
)";

// In steps of a 24-bit depth buffer: about a tenth of a unit at the stage camera's distance.
constexpr float kHiddenDepthMargin = 12000;

bool Outside(const SceneView& view, const Vec3& centre, float radius) {
    for (const Vec4& p : view.planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
    return false;
}

float LargestAxis(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

PartRenderer::PartRenderer() {
    unsorted_.reserve(2048);
    shown_.reserve(64);
    shownParts_.reserve(64);
    bucketOf_.reserve(2048);
    sorted_.reserve(2048);
    depth_.reserve(2048);
    order_.reserve(2048);
}

PartRenderer::~PartRenderer() {
    Destroy();
}

bool PartRenderer::Build(ShaderProgram& program, Uniforms& u, const char* defines,
                         std::string& error) {
    if (!program.Build("parts", kVertexSource, kFragmentSource, defines, error)) return false;
    u.viewProjection = program.Location("uViewProjection");
    u.camera = program.Location("uCamera");
    u.cameraForward = program.Location("uCameraForward");
    u.fogDensity = program.Location("uFogDensity");
    u.fogColour = program.Location("uFogColour");
    u.toLight = program.Location("uToLight");
    u.lightColour = program.Location("uLightColour");
    u.ambient = program.Location("uAmbient");
    return true;
}

bool PartRenderer::Init(std::string& error) {
    if (!Build(vertexShading_, vertexShadingUniforms_, "", error)) return false;
    if (!Build(pixelShading_, pixelShadingUniforms_, "#define PIXEL_SHADING\n", error))
        return false;
    if (!Build(highlightShading_, highlightShadingUniforms_,
               "#define PIXEL_SHADING\n#define HIGHLIGHTS\n", error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void PartRenderer::Destroy() {
    meshes_.Destroy();
    vertexShading_.Destroy();
    pixelShading_.Destroy();
    highlightShading_.Destroy();
    GlMemory::Forget(GlMemory::Kind::Buffer, instanceBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    instanceBuffer_ = vao_ = 0;
    instanceCapacity_ = 0;
}

void PartRenderer::Prepare(const std::vector<const ModelPart*>& parts,
                           const std::vector<const Silhouette*>& silhouettes, const SceneView& view,
                           const QualityPreset& preset, RenderStats& stats) {
    unsorted_.clear();
    bucketOf_.clear();
    depth_.clear();
    highlights_ = preset.highlights;
    GatherShown(silhouettes);
    const auto byPart = [](const std::pair<const ModelPart*, Color>& e, const ModelPart* p) {
        return e.first < p;
    };
    for (const ModelPart* part : parts) {
        const auto it = std::lower_bound(shown_.begin(), shown_.end(), part, byPart);
        if (it == shown_.end() || it->first != part) {
            Add(*part, view, preset, stats);
            continue;
        }
        Add(*part, view, preset, stats, true);
        Add(*part, view, preset, stats, false, &it->second);
    }
    SortByBucket();
    Upload();
}

void PartRenderer::GatherShown(const std::vector<const Silhouette*>& silhouettes) {
    shown_.clear();
    for (const Silhouette* s : silhouettes) {
        shownParts_.clear();
        s->gameObject().GetComponentsInChildren(shownParts_);
        for (const ModelPart* p : shownParts_)
            shown_.emplace_back(p, s->colour);
    }
    std::sort(shown_.begin(), shown_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Round parts get as many segments as their size on the screen shows, within the quality's
// range: a hand across the stage needs no more than a head close by.
int PartRenderer::DetailFor(float radius, float depth, const SceneView& view,
                            const QualityPreset& preset) {
    if (depth <= 0) return preset.meshDetail;
    const float outline = 2 * 3.14159265f * radius * view.pixelsPerUnit / depth;
    const float segments = outline / std::max(preset.outlinePixels, 1.0f);
    int detail = preset.minDetail;
    while (detail < preset.meshDetail &&
           static_cast<float>(ModelPart::SegmentsFor(detail)) < segments)
        ++detail;
    return detail;
}

void PartRenderer::Add(const ModelPart& part, const SceneView& view, const QualityPreset& preset,
                       RenderStats& stats, bool shown, const Color* hidden) {
    PartMeshUse use;
    if (!meshes_.Find(part, preset.meshDetail, use)) return;
    const Mat4 model =
        glm::scale(glm::translate(part.transform().localToWorldMatrix(), part.offset), use.scale);
    const Vec3 centre(model[3]);
    const float radius = use.boundRadius * LargestAxis(model);
    if (Outside(view, centre, radius)) {
        ++stats.partsCulled;
        return;
    }
    const float depth = glm::dot(centre - view.cameraPosition, view.cameraForward);
    if (part.shape != PartShape::Box) {
        // The segments go round the part's upright axis, so its width is what they keep round
        // (a long arm is no rounder for its length). The unit meshes are 1 across.
        const float across =
            0.5f * std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
        const int fit = DetailFor(across, depth, view, preset);
        if (fit != preset.meshDetail) meshes_.Find(part, fit, use);
    }
    Instance in;
    // The rows of the matrix's top three: the bottom row of a part's matrix is always 0 0 0 1.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            in.rows[r * 4 + k] = model[k][r];
    const Color& c = hidden ? *hidden : part.colour;
    in.colour[0] = c.r;
    in.colour[1] = c.g;
    in.colour[2] = c.b;
    in.colour[3] = c.a;
    const bool translucent = c.a < 0.999f;
    int kind = translucent ? kTranslucent : kSolid;
    if (hidden)
        kind = kHidden;
    else if (shown && !translucent)
        kind = kShown;
    unsorted_.push_back(in);
    bucketOf_.push_back(static_cast<uint32_t>(use.mesh * kKinds + kind));
    // Solid parts nearest first, so that the depth test spares the pixels they hide;
    // see-through ones farthest first, so that they blend in the right order.
    depth_.push_back(translucent ? -depth : depth);
    if (!hidden) ++stats.partsDrawn;
}

void PartRenderer::Upload() {
    glBindVertexArray(vao_);
    meshes_.Upload();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = sorted_.size() * sizeof(Instance);
    // The store grows when it must and is otherwise written over in place: a fresh one each
    // frame (orphaning) makes a software renderer map and clear new pages every frame.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes * 2, size_t(64) * sizeof(Instance));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
        GlMemory::Buffer(instanceBuffer_, instanceCapacity_);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
    for (GLuint a = 2; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

// A counting sort by bucket, so that each mesh's instances sit side by side, then by depth
// within each bucket.
void PartRenderer::SortByBucket() {
    const size_t buckets = static_cast<size_t>(meshes_.meshCount()) * kKinds;
    bucketCount_.assign(buckets, 0);
    bucketStart_.assign(buckets, 0);
    for (uint32_t b : bucketOf_)
        ++bucketCount_[b];
    for (size_t b = 1; b < buckets; ++b)
        bucketStart_[b] = bucketStart_[b - 1] + bucketCount_[b - 1];
    order_.resize(unsorted_.size());
    cursor_.assign(bucketStart_.begin(), bucketStart_.end());
    for (size_t i = 0; i < unsorted_.size(); ++i)
        order_[cursor_[bucketOf_[i]]++] = static_cast<uint32_t>(i);
    for (size_t b = 0; b < buckets; ++b) {
        auto first = order_.begin() + bucketStart_[b];
        std::sort(first, first + bucketCount_[b],
                  [this](uint32_t x, uint32_t y) { return depth_[x] < depth_[y]; });
    }
    sorted_.resize(unsorted_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        sorted_[i] = unsorted_[order_[i]];
}

void PartRenderer::PointInstancesAt(size_t first) {
    constexpr GLsizei stride = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + k * 4 * sizeof(float)));
}

void PartRenderer::UseProgram(const SceneView& view, bool pixelShading, bool highlights) {
    highlights = highlights && pixelShading;
    const ShaderProgram& program = highlights     ? highlightShading_
                                   : pixelShading ? pixelShading_
                                                  : vertexShading_;
    const Uniforms& u = highlights     ? highlightShadingUniforms_
                        : pixelShading ? pixelShadingUniforms_
                                       : vertexShadingUniforms_;
    program.Use();
    ShaderProgram::Set(u.viewProjection, view.viewProjection);
    ShaderProgram::Set(u.camera, view.cameraPosition);
    ShaderProgram::Set(u.cameraForward, view.cameraForward);
    ShaderProgram::Set(u.fogDensity, view.fogDensity);
    ShaderProgram::Set(u.fogColour, view.fogColour);
    ShaderProgram::Set(u.toLight, view.toLight);
    ShaderProgram::Set(u.lightColour, view.lightColour);
    ShaderProgram::Set(u.ambient, view.ambient);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
}

void PartRenderer::DrawBucket(int mesh, int kind, RenderStats& stats) {
    const size_t b = static_cast<size_t>(mesh * kKinds + kind);
    if (b >= bucketCount_.size() || bucketCount_[b] == 0) return;
    const PartMeshLibrary::Range& r = meshes_.range(mesh);
    PointInstancesAt(bucketStart_[b]);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(r.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(bucketCount_[b]));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(r.indexCount / 3 * bucketCount_[b]);
}

// Boxes first: the ground and the walls are most of the picture's pixels in a few triangles.
// They are handed over at once, so that a renderer that fills only what it has been handed
// (a software one on the CPU's other cores) fills them while this thread works through the
// round parts' many small triangles.
void PartRenderer::DrawOpaque(const SceneView& view, bool pixelShading, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The view matrix mirrors the left-handed world into eye space, so outward faces come out
    // clockwise on the screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    UseProgram(view, pixelShading, false);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        if (meshes_.range(mesh).box) DrawBucket(mesh, kSolid, stats);
    glFlush();
    // Boxes stay matte (walls, the street, a chest): the glint and the rim are for the round
    // limbs and heads, where they show the shape.
    UseProgram(view, pixelShading, highlights_);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        if (!meshes_.range(mesh).box) DrawBucket(mesh, kSolid, stats);
    DrawSilhouettes(view, pixelShading, stats);
}

// Before the characters they belong to are in the depth buffer: the see-through shape shows
// only where the rest of the scene is nearer, and the character drawn next covers it wherever
// he is in view, so he never shows through himself.
void PartRenderer::DrawSilhouettes(const SceneView& view, bool pixelShading, RenderStats& stats) {
    if (shown_.empty()) return;
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Pulled a little nearer, so that a boot a hand deep in the street, as a crouch puts it,
    // does not count as hidden; a body in front hides him by far more.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -kHiddenDepthMargin);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        DrawBucket(mesh, kHidden, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        if (!meshes_.range(mesh).box) DrawBucket(mesh, kShown, stats);
    UseProgram(view, pixelShading, false);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        if (meshes_.range(mesh).box) DrawBucket(mesh, kShown, stats);
}

void PartRenderer::DrawTranslucent(const SceneView& view, bool pixelShading, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    UseProgram(view, pixelShading, false);
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh)
        DrawBucket(mesh, kTranslucent, stats);
    glDepthMask(GL_TRUE);
}

}  // namespace tv
