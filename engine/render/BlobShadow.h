#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// A dark disc on the ground under a character: cheap, and enough to show where a character
// stands and how high a jump or a zombie dropping from above is. It lies flat at
// groundHeight under the object's position, shrinks and fades as the object rises, and is
// gone at fadeHeight above the ground.
class BlobShadow : public Component {
public:
    float radius = 0.5f;   // at the ground, before the object's scale
    float opacity = 0.5f;  // darkness at the ground, 0..1
    float groundHeight = 0;
    float fadeHeight = 3;

    // Where the disc is now: its centre (on the ground, lifted a hair to stay above it), its
    // radius and its darkness. False when there is nothing to draw.
    bool Footprint(Vec3& centre, float& discRadius, float& alpha) const;
};

}  // namespace tv
