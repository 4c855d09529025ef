/*
 * Tests two oriented boxes for overlap by looking for an axis on which their projections are
 * apart. It works in a's local frame and tries a's three face axes, b's three, then the nine edge
 * cross products, returning at the first gap; only when all fifteen show none do the boxes
 * overlap.
 */
#include "engine/physics/BoxOverlap.h"

#include <cmath>

namespace tv::bt {

namespace {
// Keeps nearly parallel edges from making a cross-product axis out of rounding noise.
constexpr btScalar kParallel = 1e-6f;
}  // namespace

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB) {
    const btMatrix3x3 rotation = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btScalar r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = rotation[i][j];
            ar[i][j] = std::abs(r[i][j]) + kParallel;
        }
    const btScalar ea[3] = {halfA.x(), halfA.y(), halfA.z()};
    const btScalar eb[3] = {halfB.x(), halfB.y(), halfB.z()};
    const btScalar tt[3] = {t.x(), t.y(), t.z()};

    for (int i = 0; i < 3; ++i) {
        const btScalar rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        // The comparison is strict, so touching boxes count as overlapping.
        if (std::abs(tt[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        const btScalar d = tt[0] * r[0][j] + tt[1] * r[1][j] + tt[2] * r[2][j];
        if (std::abs(d) > ra + eb[j]) return false;
    }
    // The nine axes across an edge of each box.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is left unnormalised because d, ra and rb all scale with its length. For
            // aligned boxes with half sizes of 1, i = j = 0 gives d = 0 against ra + rb of about
            // 0.000004, so no false gap appears.
            const btScalar ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const btScalar rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            const btScalar d = tt[i2] * r[i1][j] - tt[i1] * r[i2][j];
            if (std::abs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace tv::bt
