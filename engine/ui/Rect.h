#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace tv {

// An axis-aligned rectangle, min corner to max corner. The interface uses x to the right and y
// upwards from the bottom-left corner, on the canvas and on the screen alike.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromCorners(Vec2 a, Vec2 b) {
        return {Vec2(std::min(a.x, b.x), std::min(a.y, b.y)),
                Vec2(std::max(a.x, b.x), std::max(a.y, b.y))};
    }
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    // Edges count as inside, so that two touching buttons leave no gap between them.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace tv
