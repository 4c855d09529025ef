#pragma once

#include <LinearMath/btTransform.h>

namespace tv::bt {

// Whether two turned boxes overlap or touch (separating axis test). Triggers only need to
// know that, and this is far cheaper than the contact points Bullet would compute.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB);

}  // namespace tv::bt
