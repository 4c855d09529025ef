#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// A ribbon left behind by a moving object: a sword's swing, a dash. The ribbon spans `width`
// along the object's up axis, as a blade does (or faces the camera with faceCamera, for a
// streak behind a flying thing), and each point of it fades from the start colour to the end
// colour over `lifetime` seconds of game time.
//
// Only the picture needs the path, so the renderer samples it once a drawn frame; a headless
// run never does.
class Trail : public Component {
public:
    static constexpr int kMaxPoints = 32;

    struct Point {
        Vec3 position{0, 0, 0};
        Vec3 halfAcross{0, 0, 0};  // from the centre line to one edge
        double time = 0;
    };

    float width = 0.5f;
    float lifetime = 0.25f;
    Color startColour{1, 1, 1, 0.9f};
    Color endColour{0.6f, 0.8f, 1, 0};
    bool additive = true;
    bool faceCamera = false;
    // Closer moves than this change the newest point instead of adding one.
    float minDistance = 0.05f;

    // A re-enabled trail starts without a path: it must not join up with where it was.
    void OnEnable() override;
    // Records where the object is at this game time and lets points older than the lifetime go.
    void Sample(double time);

    int pointCount() const { return count_; }
    // 0 is the newest point.
    const Point& point(int i) const {
        return points_[static_cast<size_t>((head_ - i + kMaxPoints) % kMaxPoints)];
    }

private:
    std::array<Point, kMaxPoints> points_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace tv
