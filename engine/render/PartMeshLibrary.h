#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/model/PartMesh.h"

namespace tv {

class ModelPart;

// Which mesh draws a part, and how to stretch it to the part's size.
struct PartMeshUse {
    int mesh = 0;
    Vec3 scale{1, 1, 1};
    float boundRadius = 1;  // of the unstretched mesh about its centre
};

// The shapes of model parts as meshes, all in one vertex buffer and one index buffer, so that
// a frame binds them once. A box, a sphere or a cylinder is one unit mesh per detail level,
// stretched to size by the instance's matrix. A capsule's round ends must not stretch, so
// capsules get one mesh per proportion (height over width, in steps of 1/64), scaled evenly.
// Meshes are made the first time a part needs them; a stage has a few dozen.
class PartMeshLibrary {
public:
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        bool box = false;  // few, often large faces (ground, walls); round shapes have many
    };

    PartMeshLibrary();
    PartMeshLibrary(const PartMeshLibrary&) = delete;
    PartMeshLibrary& operator=(const PartMeshLibrary&) = delete;
    ~PartMeshLibrary();

    // False for a part with no extent on an axis its shape uses: it draws nothing.
    bool Find(const ModelPart& part, int detail, PartMeshUse& use);
    // Sends meshes made since the last call to the GPU. The vertex layout (position at
    // attribute 0, normal at 1) is set on the vertex array bound at the time.
    void Upload();
    void Destroy();

    const Range& range(int mesh) const { return ranges_[static_cast<size_t>(mesh)]; }
    int meshCount() const { return static_cast<int>(ranges_.size()); }
    unsigned vertexBuffer() const { return vbo_; }
    unsigned indexBuffer() const { return ibo_; }

private:
    int Make(uint32_t key, int shape, int detail, float aspect);

    std::unordered_map<uint32_t, int> byKey_;
    std::vector<Range> ranges_;
    std::vector<float> vertices_;  // position and normal, interleaved
    std::vector<uint32_t> indices_;
    PartMesh scratch_;
    bool dirty_ = false;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
};

}  // namespace tv
