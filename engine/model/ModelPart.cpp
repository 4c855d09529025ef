#include "engine/model/ModelPart.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, PartShape*) {
    e.Values({"Box", "Sphere", "Capsule", "Cylinder"});
}

TV_COMPONENT(ModelPart) {
    t.Field("shape", &ModelPart::shape);
    t.Field("size", &ModelPart::size);
    t.Field("colour", &ModelPart::colour);
    t.Field("offset", &ModelPart::offset);
}

namespace {

// One ring of a round part, top to bottom: its height, its radius and the up part of the
// surface normal there (the rest of the normal points straight out from the axis).
struct Ring {
    float y;
    float radius;
    float normalY;
    float normalOut;
};

// A ring at latitude phi (0 at the top pole, pi at the bottom) of a sphere of this radius
// whose centre sits at height `centreY`.
Ring Latitude(float radius, float centreY, float phi) {
    float out = std::sin(phi);
    if (out < 1e-5f) out = 0;  // the poles: one point, not a ring of equal points
    return {centreY + radius * std::cos(phi), radius * out, std::cos(phi), out};
}

// Rings of an upright surface of revolution. A capsule with no straight middle is a sphere,
// so the two halves share one equator then.
void RoundProfile(PartShape shape, float radius, float height, int segments,
                  std::vector<Ring>& rings) {
    const float pi = glm::pi<float>();
    if (shape == PartShape::Sphere) {
        const int n = segments / 2;
        for (int k = 0; k <= n; ++k)
            rings.push_back(Latitude(radius, 0, pi * float(k) / float(n)));
        return;
    }
    const float halfStraight = std::max(height * 0.5f - radius, 0.0f);
    const int quarter = segments / 4;
    for (int k = 0; k <= quarter; ++k)
        rings.push_back(Latitude(radius, halfStraight, 0.5f * pi * float(k) / float(quarter)));
    for (int k = halfStraight > 0 ? 0 : 1; k <= quarter; ++k)
        rings.push_back(
            Latitude(radius, -halfStraight, 0.5f * pi * (1.0f + float(k) / float(quarter))));
}

Vec3 AroundAxis(float radius, float y, int j, int segments) {
    const float a = 2.0f * glm::pi<float>() * float(j % segments) / float(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

void AppendBox(const Vec3& half, const Vec3& offset, PartMesh& out) {
    // Each face: its normal and two edge directions whose cross product is that normal.
    static const Vec3 kFaces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    static const float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& face : kFaces) {
        const auto base = static_cast<uint32_t>(out.positions.size());
        for (const auto& c : kCorner) {
            out.positions.push_back(offset + half * (face[0] + c[0] * face[1] + c[1] * face[2]));
            out.normals.push_back(face[0]);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            out.indices.push_back(base + i);
    }
}

// A ring of `segments` vertices, or one vertex where the ring shrinks to a pole.
uint32_t AppendRing(const Ring& r, int segments, const Vec3& offset, PartMesh& out) {
    const auto first = static_cast<uint32_t>(out.positions.size());
    const int count = r.radius > 0 ? segments : 1;
    for (int j = 0; j < count; ++j) {
        const Vec3 out2 = AroundAxis(1.0f, 0.0f, j, segments);
        out.positions.push_back(offset + AroundAxis(r.radius, r.y, j, segments));
        out.normals.push_back(
            glm::normalize(Vec3(out2.x * r.normalOut, r.normalY, out2.z * r.normalOut)));
    }
    return first;
}

void StitchRings(uint32_t top, bool topPole, uint32_t bottom, bool bottomPole, int segments,
                 PartMesh& out) {
    const auto n = static_cast<uint32_t>(segments);
    for (uint32_t j = 0; j < n; ++j) {
        const uint32_t a = top + (topPole ? 0 : j), b = top + (topPole ? 0 : (j + 1) % n);
        const uint32_t c = bottom + (bottomPole ? 0 : j);
        const uint32_t d = bottom + (bottomPole ? 0 : (j + 1) % n);
        if (!topPole) out.indices.insert(out.indices.end(), {a, b, c});
        if (!bottomPole) out.indices.insert(out.indices.end(), {b, d, c});
    }
}

void AppendRound(const std::vector<Ring>& rings, int segments, const Vec3& offset, PartMesh& out) {
    uint32_t previous = 0;
    for (size_t i = 0; i < rings.size(); ++i) {
        const uint32_t ring = AppendRing(rings[i], segments, offset, out);
        if (i > 0)
            StitchRings(previous, rings[i - 1].radius <= 0, ring, rings[i].radius <= 0, segments,
                        out);
        previous = ring;
    }
}

// A cylinder has hard edges: the side and each cap get their own vertices.
void AppendCylinder(float radius, float height, int segments, const Vec3& offset, PartMesh& out) {
    const float h = height * 0.5f;
    const uint32_t top = AppendRing({h, radius, 0, 1}, segments, offset, out);
    const uint32_t bottom = AppendRing({-h, radius, 0, 1}, segments, offset, out);
    StitchRings(top, false, bottom, false, segments, out);
    for (const float side : {1.0f, -1.0f}) {
        const auto centre = static_cast<uint32_t>(out.positions.size());
        out.positions.push_back(offset + Vec3(0, side * h, 0));
        out.normals.push_back({0, side, 0});
        const auto rim = static_cast<uint32_t>(out.positions.size());
        for (int j = 0; j < segments; ++j) {
            out.positions.push_back(offset + AroundAxis(radius, side * h, j, segments));
            out.normals.push_back({0, side, 0});
        }
        const auto n = static_cast<uint32_t>(segments);
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t p = rim + j, q = rim + (j + 1) % n;
            if (side > 0)
                out.indices.insert(out.indices.end(), {centre, q, p});
            else
                out.indices.insert(out.indices.end(), {centre, p, q});
        }
    }
}

}  // namespace

// Content gives the sizes; a part with no extent would draw nothing and hull to nothing.
void ModelPart::Awake() {
    const bool flat = size.x <= 0 || (shape != PartShape::Sphere && size.y <= 0) ||
                      (shape == PartShape::Box && size.z <= 0);
    if (flat)
        Log::Error(
            "[ModelPart] {}: ModelPart.size ({}, {}, {}) must be above 0 on every axis "
            "the shape uses; its absolute value is drawn",
            gameObject().Path(), size.x, size.y, size.z);
}

int ModelPart::SegmentsFor(int detail) {
    if (detail <= kMinDetail) return 6;
    return 8 * (1 + std::min(detail, kMaxDetail));
}

void ModelPart::Vertices(int detail, std::vector<Vec3>& out) const {
    const Vec3 s = glm::abs(size);
    if (shape == PartShape::Box) {
        for (int i = 0; i < 8; ++i)
            out.push_back(
                offset +
                0.5f * s * Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
        return;
    }
    const int segments = SegmentsFor(detail);
    const float radius = s.x * 0.5f;
    if (shape == PartShape::Cylinder) {
        for (const float y : {s.y * 0.5f, -s.y * 0.5f})
            for (int j = 0; j < segments; ++j)
                out.push_back(offset + AroundAxis(radius, y, j, segments));
        return;
    }
    std::vector<Ring> rings;
    RoundProfile(shape, radius, s.y, segments, rings);
    for (const Ring& r : rings) {
        const int count = r.radius > 0 ? segments : 1;
        for (int j = 0; j < count; ++j)
            out.push_back(offset + AroundAxis(r.radius, r.y, j, segments));
    }
}

void ModelPart::AppendMesh(int detail, PartMesh& out) const {
    const Vec3 s = glm::abs(size);
    const int segments = SegmentsFor(detail);
    switch (shape) {
        case PartShape::Box:
            AppendBox(0.5f * s, offset, out);
            return;
        case PartShape::Cylinder:
            AppendCylinder(s.x * 0.5f, s.y, segments, offset, out);
            return;
        case PartShape::Sphere:
        case PartShape::Capsule: {
            std::vector<Ring> rings;
            RoundProfile(shape, s.x * 0.5f, s.y, segments, rings);
            AppendRound(rings, segments, offset, out);
            return;
        }
    }
}

}  // namespace tv
