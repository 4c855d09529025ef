#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace tv {
class Object;
}

namespace game {

// Keeps the zombies' floating health bars from covering one another: each shown bar, as it
// is placed in a frame, is lifted above any bar placed before it in that frame that it would
// overlap. It sits on the screen canvas the bars live under; the first bar puts it there.
class EnemyBarStack : public tv::Component {
public:
    static constexpr float kGap = 2;  // canvas pixels between stacked bars

    static EnemyBarStack& On(tv::Object& canvas);

    // How far up (canvas pixels) a bar drawn in `rect` must go to clear the bars placed so far
    // this frame; the bar is then counted as placed where it goes.
    float Place(const tv::Rect& rect);

    void Awake() override;

private:
    bool Overlaps(const tv::Rect& a, const tv::Rect& b) const;

    std::vector<tv::Rect> placed_;
    uint64_t frame_ = 0;
};

}  // namespace game
