#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

// Triangles of one model part in its object's local space: a normal per position, three
// indices per triangle, counter-clockwise seen from outside.
struct PartMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    void Clear() {
        positions.clear();
        normals.clear();
        indices.clear();
    }
};

}  // namespace tv
