/*
 * Hands each bar the lift it needs by testing it against the rectangles already placed in the same
 * frame, a list that the first call of a new frame empties.
 */
#include "game/characters/EnemyBarStack.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

TV_COMPONENT(EnemyBarStack) {}

namespace {

constexpr size_t kExpectedBars = 64;

}  // namespace

EnemyBarStack& EnemyBarStack::On(tv::Object& canvas) {
    if (auto* stack = canvas.GetComponent<EnemyBarStack>()) return *stack;
    return *canvas.AddComponent<EnemyBarStack>();
}

void EnemyBarStack::Awake() {
    placed_.reserve(kExpectedBars);
}

float EnemyBarStack::Place(const tv::Rect& rect) {
    const uint64_t frame = world().time().frameCount();
    if (frame != frame_) {
        placed_.clear();
        frame_ = frame;
    }
    tv::Rect r = rect;
    // Each lift clears one bar and puts this one higher than before, so it ends within as many
    // lifts as there are bars.
    for (size_t lifts = 0; lifts <= placed_.size(); ++lifts) {
        const tv::Rect* hit = nullptr;
        // Of the bars in the way, the one with the highest top is cleared first, which saves
        // separate lifts over the lower ones.
        for (const tv::Rect& p : placed_)
            if (Overlaps(r, p) && (!hit || p.max.y > hit->max.y)) hit = &p;
        if (!hit) break;
        // With a bar placed at y 10 to 20, a new one at 15 to 25 goes up 20 + 2 - 15 = 7, to 22 to
        // 32.
        const float up = hit->max.y + kGap - r.min.y;
        r.min.y += up;
        r.max.y += up;
    }
    placed_.push_back(r);
    return r.min.y - rect.min.y;
}

bool EnemyBarStack::Overlaps(const tv::Rect& a, const tv::Rect& b) const {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y + kGap &&
           b.min.y < a.max.y + kGap;
}

}  // namespace game
