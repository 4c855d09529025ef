/*
 * Builds part meshes on demand and packs them into one shared pair of arrays. Find picks the
 * stretch and a key for a part, and Make appends a mesh when the key is new; Upload then sends the
 * arrays to the GPU, so it must follow the Finds of a frame and precede its draws. Mesh numbers
 * index ranges_, which only grows, so they stay valid. The arrays stay in memory after an upload,
 * because each upload sends them whole.
 */
#include "engine/render/PartMeshLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/model/ModelPart.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"

namespace tv {

namespace {

constexpr float kAspectSteps = 64;
constexpr float kTiny = 1e-6f;

}  // namespace

PartMeshLibrary::PartMeshLibrary() {
    ranges_.reserve(64);
}

PartMeshLibrary::~PartMeshLibrary() {
    Destroy();
}

void PartMeshLibrary::Destroy() {
    GlMemory::Forget(GlMemory::Kind::Buffer, vbo_);
    GlMemory::Forget(GlMemory::Kind::Buffer, ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vbo_ = ibo_ = 0;
    // Meshes and their numbers survive; marking them dirty makes the next Upload fill the new
    // buffers.
    dirty_ = !ranges_.empty();
}

bool PartMeshLibrary::Find(const ModelPart& part, int detail, PartMeshUse& use) {
    const Vec3 s = glm::abs(part.size);
    detail = std::clamp(detail, ModelPart::kMinDetail, ModelPart::kMaxDetail);
    const int shape = static_cast<int>(part.shape);
    float aspect = 1;
    switch (part.shape) {
        case PartShape::Box:
            if (s.x < kTiny || s.y < kTiny || s.z < kTiny) return false;
            use.scale = s;
            // Half the diagonal of a unit cube, sqrt(3) / 2 = 0.86603, rounded up so that culling
            // by it never cuts a visible corner.
            use.boundRadius = 0.8661f;
            break;
        case PartShape::Sphere:
            if (s.x < kTiny) return false;
            use.scale = Vec3(s.x);
            use.boundRadius = 0.5f;
            break;
        case PartShape::Cylinder:
            if (s.x < kTiny || s.y < kTiny) return false;
            // Width serves as depth too, so z is ignored and the section stays round.
            use.scale = {s.x, s.y, s.x};
            // From the centre to the rim of an end: sqrt(0.25 + 0.25) = 0.70711, rounded up.
            use.boundRadius = 0.7072f;
            break;
        case PartShape::Capsule:
            if (s.x < kTiny || s.y < kTiny) return false;
            // Shorter than wide is a ball, as the part itself draws it.
            aspect = std::round(std::max(s.y / s.x, 1.0f) * kAspectSteps) / kAspectSteps;
            // Bounds the step count in the key to 64000. A capsule 0.3 wide and 1 high has 3.333 *
            // 64 = 213.3, rounded to 213 steps, so it is drawn 0.3 * 213 / 64 = 0.998 high.
            aspect = std::min(aspect, 1000.0f);
            use.scale = Vec3(s.x);
            use.boundRadius = 0.5f * aspect;
            break;
    }
    const uint32_t steps =
        part.shape == PartShape::Capsule ? static_cast<uint32_t>(aspect * kAspectSteps) : 0;
    const auto level = static_cast<uint32_t>(detail - ModelPart::kMinDetail);
    // Shape takes the low four bits and level the next four, so both must stay below 16 or keys
    // would collide. Steps are 0 for all but capsules, which lets other shapes share a mesh at
    // every size.
    const uint32_t key = (steps << 8) | (level << 4) | static_cast<uint32_t>(shape);
    const auto it = byKey_.find(key);
    use.mesh = it != byKey_.end() ? it->second : Make(key, shape, detail, aspect);
    return true;
}

int PartMeshLibrary::Make(uint32_t key, int shape, int detail, float aspect) {
    ModelPart unit;
    unit.shape = static_cast<PartShape>(shape);
    unit.size = {1, aspect, 1};
    scratch_.Clear();
    unit.AppendMesh(detail, scratch_);
    Range r;
    r.firstIndex = static_cast<uint32_t>(indices_.size());
    r.indexCount = static_cast<uint32_t>(scratch_.indices.size());
    r.box = unit.shape == PartShape::Box;
    for (size_t i = 0; i < scratch_.positions.size(); ++i) {
        const Vec3& p = scratch_.positions[i];
        const Vec3& n = scratch_.normals[i];
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Indices point into the one shared buffer, so a draw needs no base vertex (WebGL2 has
    // none).
    const auto base = static_cast<uint32_t>(vertices_.size() / 6 - scratch_.positions.size());
    for (uint32_t index : scratch_.indices)
        indices_.push_back(base + index);
    ranges_.push_back(r);
    const int id = static_cast<int>(ranges_.size()) - 1;
    byKey_.emplace(key, id);
    dirty_ = true;
    return id;
}

// The vertex array must be bound first, as it records both the index buffer and the attribute
// pointers.
void PartMeshLibrary::Upload() {
    if (!vbo_) glGenBuffers(1, &vbo_);
    if (!ibo_) glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (dirty_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        GlMemory::Buffer(vbo_, vertices_.size() * sizeof(float));
        GlMemory::Buffer(ibo_, indices_.size() * sizeof(uint32_t));
        dirty_ = false;
    }
    // Set on every call, as the buffers may have new names after Destroy. A vertex is 24 bytes,
    // its normal 12 bytes in.
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
}

}  // namespace tv
