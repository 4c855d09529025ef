/*
 * Keeps a moving object's recent path in a ring buffer. Sample drops expired points from the old
 * end, then either rewrites the newest point or advances the head and writes there.
 */
#include "engine/render/Trail.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace tv {

TV_COMPONENT(Trail) {
    t.Field("width", &Trail::width);
    t.Field("lifetime", &Trail::lifetime);
    t.Field("startColour", &Trail::startColour);
    t.Field("endColour", &Trail::endColour);
    t.Field("additive", &Trail::additive);
    t.Field("faceCamera", &Trail::faceCamera);
    t.Field("minDistance", &Trail::minDistance);
}

void Trail::OnEnable() {
    count_ = 0;
}

void Trail::Sample(double time) {
    while (count_ > 0 && time - point(count_ - 1).time > static_cast<double>(lifetime))
        --count_;
    const Transform& t = transform();
    Point p{t.position(), t.up() * (0.5f * width * t.lossyScale().y), time};
    if (count_ > 0 && glm::distance(p.position, point(0).position) < minDistance) {
        // Standing still keeps the head fresh; the rest of the ribbon still fades away.
        points_[static_cast<size_t>(head_)] = p;
        return;
    }
    // From slot 31 the head wraps to 0. Once 32 points are held, that next slot is the oldest
    // point's, so it is overwritten and count_ stays put.
    head_ = (head_ + 1) % kMaxPoints;
    points_[static_cast<size_t>(head_)] = p;
    if (count_ < kMaxPoints) ++count_;
}

}  // namespace tv
