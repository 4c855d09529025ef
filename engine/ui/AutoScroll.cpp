/*
 * Rolls a widget by turning the total time rolled into an offset from its starting place. Start
 * records the widget and that place, and until it has done so Update does nothing. From then on
 * Update adds the frame's time, TravelAt works out the offset and Place writes it.
 */
#include "engine/ui/AutoScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(AutoScroll) {
    t.Field("speed", &AutoScroll::speed);
    t.Field("distance", &AutoScroll::distance);
    t.Field("delay", &AutoScroll::delay);
    t.Field("loop", &AutoScroll::loop);
    t.Method("Restart", &AutoScroll::Restart);
}

namespace {

// Broken numbers from content count as nothing rather than throwing the roll off the screen.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void AutoScroll::Start() {
    widget_ = GetComponent<Widget>();
    if (!widget_) {
        Log::WarningOnce(
            "AutoScroll:" + gameObject().Path(),
            "[AutoScroll] " + gameObject().Path() + ": no widget on this object to roll");
        return;
    }
    start_ = widget_->anchoredPosition;
    placed_ = true;
}

void AutoScroll::Update() {
    if (!placed_) return;
    rolled_ += world().time().deltaTime();
    Place();
}

void AutoScroll::Restart() {
    rolled_ = 0;
    // Before Start there is no recorded place to go back to, so only the time is reset.
    if (placed_) Place();
}

bool AutoScroll::finished() const {
    const float s = Finite(speed);
    const float d = Finite(distance);
    if (loop || s == 0 || d <= 0) return false;
    return rolled_ - std::max(Finite(delay), 0.0f) >= d / std::fabs(s);
}

float AutoScroll::TravelAt(double seconds) const {
    const float s = Finite(speed);
    const float d = Finite(distance);
    const double wait = std::max(Finite(delay), 0.0f);
    // Without a positive distance there is no end to loop from, so loop has no effect here.
    if (s == 0 || d <= 0) return static_cast<float>(std::max(seconds - wait, 0.0) * s);
    const double rollTime = d / std::fabs(s);
    // With a delay of 1 s and 80 pixels at 40 a second, a round takes 3 s; at 8 s the remainder is
    // 2, less the delay 1, so 40 pixels.
    if (loop) seconds = std::fmod(seconds, wait + rollTime);
    const double moving = std::clamp(seconds - wait, 0.0, rollTime);
    // The end is exact, however the frames fell.
    if (moving >= rollTime) return std::copysign(d, s);
    return static_cast<float>(moving * s);
}

void AutoScroll::Place() {
    Widget* w = widget_.Get();
    if (!w) return;
    travelled_ = TravelAt(rolled_);
    // Both axes are written each time, so a position set elsewhere is overwritten by the next
    // update.
    w->anchoredPosition = {start_.x, start_.y + travelled_};
}

}  // namespace tv
