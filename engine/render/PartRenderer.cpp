#include "engine/render/PartRenderer.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/model/ModelPart.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneView.h"

namespace tv {

namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColour = iColour;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentSource = R"(
in vec3 vNormal;
in vec4 vColour;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uCameraForward;
uniform float uFogDensity;
uniform vec3 uFogColour;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 lit = vColour.rgb * (uAmbient + uLightColour * max(dot(n, uToLight), 0.0));
#ifdef RADIAL_FOG
    float fog = exp(-uFogDensity * distance(vWorld, uCamera));
#else
    float fog = exp(-uFogDensity * max(dot(vWorld - uCamera, uCameraForward), 0.0));
#endif
    fragColour = vec4(mix(uFogColour, lit, fog), vColour.a);
}
)";

void Store(const Mat4& m, float* out) {
    std::memcpy(out, glm::value_ptr(m), 16 * sizeof(float));
}

void Store(const glm::mat3& m, float* out) {
    std::memcpy(out, glm::value_ptr(m), 9 * sizeof(float));
}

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
    bucketOf_.reserve(2048);
    sorted_.reserve(2048);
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
    if (!Build(depthFog_, depthFogUniforms_, "", error)) return false;
    if (!Build(radialFog_, radialFogUniforms_, "#define RADIAL_FOG\n", error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void PartRenderer::Destroy() {
    meshes_.Destroy();
    depthFog_.Destroy();
    radialFog_.Destroy();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    instanceBuffer_ = vao_ = 0;
    instanceCapacity_ = 0;
}

void PartRenderer::Prepare(const std::vector<const ModelPart*>& parts, const SceneView& view,
                           int detail, RenderStats& stats) {
    unsorted_.clear();
    bucketOf_.clear();
    for (const ModelPart* part : parts) {
        PartMeshUse use;
        if (!meshes_.Find(*part, detail, use)) continue;
        const Mat4 model = glm::scale(
            glm::translate(part->transform().localToWorldMatrix(), part->offset), use.scale);
        if (Outside(view, Vec3(model[3]), use.boundRadius * LargestAxis(model))) {
            ++stats.partsCulled;
            continue;
        }
        Instance in;
        Store(model, in.model);
        Store(glm::inverseTranspose(glm::mat3(model)), in.normal);
        const Color& c = part->colour;
        in.colour[0] = c.r;
        in.colour[1] = c.g;
        in.colour[2] = c.b;
        in.colour[3] = c.a;
        unsorted_.push_back(in);
        bucketOf_.push_back(static_cast<uint32_t>(use.mesh * 2 + (c.a < 0.999f ? 1 : 0)));
        ++stats.partsDrawn;
    }
    // A counting sort by bucket: each mesh's instances end up side by side.
    const size_t buckets = static_cast<size_t>(meshes_.meshCount()) * 2;
    bucketCount_.assign(buckets, 0);
    bucketStart_.assign(buckets, 0);
    for (uint32_t b : bucketOf_)
        ++bucketCount_[b];
    for (size_t b = 1; b < buckets; ++b)
        bucketStart_[b] = bucketStart_[b - 1] + bucketCount_[b - 1];
    sorted_.resize(unsorted_.size());
    std::vector<uint32_t>& next = bucketCount_;  // reused as the write cursor, then restored
    for (size_t b = 0; b < buckets; ++b)
        next[b] = bucketStart_[b];
    for (size_t i = 0; i < unsorted_.size(); ++i)
        sorted_[next[bucketOf_[i]]++] = unsorted_[i];
    for (size_t b = 0; b < buckets; ++b)
        next[b] -= bucketStart_[b];

    glBindVertexArray(vao_);
    meshes_.Upload();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = sorted_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_)
        instanceCapacity_ = std::max(bytes * 2, size_t(64) * sizeof(Instance));
    // A fresh store each frame (orphaning): the driver may still be reading last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

void PartRenderer::PointInstancesAt(size_t first) {
    constexpr GLsizei stride = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + (16 + c * 3) * sizeof(float)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 25 * sizeof(float)));
}

void PartRenderer::DrawBuckets(const SceneView& view, bool radialFog, int translucent,
                               RenderStats& stats) {
    const ShaderProgram& program = radialFog ? radialFog_ : depthFog_;
    const Uniforms& u = radialFog ? radialFogUniforms_ : depthFogUniforms_;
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
    for (int mesh = 0; mesh < meshes_.meshCount(); ++mesh) {
        const size_t b = static_cast<size_t>(mesh * 2 + translucent);
        if (b >= bucketCount_.size() || bucketCount_[b] == 0) continue;
        const PartMeshLibrary::Range& r = meshes_.range(mesh);
        PointInstancesAt(bucketStart_[b]);
        glDrawElementsInstancedBaseVertex(
            GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(size_t(r.firstIndex) * sizeof(uint32_t)),
            static_cast<GLsizei>(bucketCount_[b]), r.baseVertex);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(r.indexCount / 3 * bucketCount_[b]);
    }
}

void PartRenderer::DrawOpaque(const SceneView& view, bool radialFog, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The view matrix mirrors the left-handed world into eye space, so outward faces come out
    // clockwise on the screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawBuckets(view, radialFog, 0, stats);
}

void PartRenderer::DrawTranslucent(const SceneView& view, bool radialFog, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DrawBuckets(view, radialFog, 1, stats);
    glDepthMask(GL_TRUE);
}

}  // namespace tv
