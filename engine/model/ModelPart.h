#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/model/PartMesh.h"

namespace tv {

class EnumBuilder;

enum class PartShape { Box, Sphere, Capsule, Cylinder };
void DescribeEnum(EnumBuilder& e, PartShape*);

// The look of one part of a character or prop. Round shapes stand upright along the local y
// axis: their radius is size.x / 2 and their height size.y (a capsule's caps included);
// a box is size across. Data only; the renderer and the mesh volume read it.
class ModelPart : public Component {
public:
    PartShape shape = PartShape::Box;
    Vec3 size{1, 1, 1};
    Color colour;
    Vec3 offset{0, 0, 0};  // the part's centre in its object's local space

    void Awake() override;

    // Finest detail asked for; coarser is cheaper for hulls and far away parts.
    static constexpr int kMaxDetail = 3;
    // Coarsest: for parts a few pixels across on weak devices, where six sides still read as
    // round and a capsule's ends are cones.
    static constexpr int kMinDetail = -1;
    // Segments around a round part at this detail (6 at kMinDetail, 8 at 0, 32 at kMaxDetail).
    static int SegmentsFor(int detail);

    // The distinct corner points of the part's surface, in its object's local space.
    // Appends to `out`, so that several parts can fill one list.
    void Vertices(int detail, std::vector<Vec3>& out) const;
    // The part's surface as triangles, appended to `out` (indices point into the appended
    // positions).
    void AppendMesh(int detail, PartMesh& out) const;
};

}  // namespace tv
