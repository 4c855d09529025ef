#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace tv {

// Rolls the widget on its object up the screen at a steady speed, the way credits roll. From
// where the scene placed it, it waits `delay` seconds, then moves `speed` reference pixels a
// second (negative: down) through anchoredPosition. After `distance` pixels it stops there
// for good, or with `loop` jumps back to its start and rolls again, delay and all; a distance
// of 0 or less rolls on for ever. It runs on game time, so a pause holds it, and a disabled
// roll stands where it is until enabled again. The place follows from the time rolled alone,
// so frame lengths never add up to a drift.
class AutoScroll : public Component {
public:
    float speed = 40;
    float distance = 0;
    float delay = 0;
    bool loop = false;

    void Start() override;
    void Update() override;

    // Back to where the scene placed it, with the delay to wait again.
    void Restart();
    // How far it has rolled from its start, in reference pixels (signed like speed).
    float travelled() const { return travelled_; }
    // Stopped at the end of its distance; never true for a loop or an endless roll.
    bool finished() const;

private:
    // Puts the widget where `rolled_` seconds of rolling bring it.
    void Place();
    float TravelAt(double seconds) const;

    Ref<Widget> widget_;
    Vec2 start_{0, 0};
    double rolled_ = 0;  // seconds of game time since the start, delay included
    float travelled_ = 0;
    bool placed_ = false;
};

}  // namespace tv
