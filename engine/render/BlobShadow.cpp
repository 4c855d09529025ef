/*
 * Works out a flat ground disc from the object's height and scale, afresh on each call, and leaves
 * the drawing to the caller.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace tv {

TV_COMPONENT(BlobShadow) {
    t.Field("radius", &BlobShadow::radius);
    t.Field("opacity", &BlobShadow::opacity);
    t.Field("groundHeight", &BlobShadow::groundHeight);
    t.Field("fadeHeight", &BlobShadow::fadeHeight);
}

bool BlobShadow::Footprint(Vec3& centre, float& discRadius, float& alpha) const {
    const Vec3 p = transform().position();
    const float height = std::max(p.y - groundHeight, 0.0f);
    // The share of the shadow left: radius 0.5, opacity 0.5 and fadeHeight 3 at height 1.5 give
    // 0.5, so a disc of 0.375 and alpha 0.25 at scale 1. With no fade height the shadow shows only
    // at or below the ground.
    const float left = fadeHeight > 0 ? 1 - height / fadeHeight : (height > 0 ? 0.0f : 1.0f);
    if (left <= 0 || opacity <= 0 || radius <= 0) return false;
    const Vec3 scale = glm::abs(transform().lossyScale());
    // A rising character's shadow narrows to about half before it goes.
    discRadius = radius * std::max(scale.x, scale.z) * (0.5f + 0.5f * left);
    alpha = std::min(opacity, 1.0f) * left;
    centre = {p.x, groundHeight + 0.01f, p.z};
    return discRadius > 0;
}

}  // namespace tv
