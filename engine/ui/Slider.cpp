/*
 * Turns a value, or a pointer's place along the track, into anchors on the fill and handle
 * widgets. A drag runs from the pointer handlers through DragTo to SetValue, which clamps, shows
 * and then notifies. A value written straight to the field is clamped and shown by LateUpdate,
 * without calling the bindings.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, SliderDirection*) {
    e.Values({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
}

TV_COMPONENT(Slider) {
    t.Field("value", &Slider::value);
    t.Field("interactable", &Slider::interactable);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

static float Held(float v) {
    // NaN differs even from itself, so keeping it would make SetValue notify on every call.
    return std::isnan(v) ? 0 : Clamp01(v);
}

static int AxisOf(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom ? 1 : 0;
}

static bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

void Slider::SetValue(float v) {
    const float before = value;
    value = Held(v);
    ApplyLook();
    if (value != before) Notify();
}

void Slider::Notify() {
    for (size_t i = 0; i < onValueChanged.size(); ++i) {
        const MethodBinding& b = onValueChanged[i];
        Component* target = b.target.Get();
        if (!target || !b.method) continue;
        if (b.method->arg == ArgKind::Float) {
            MethodArg arg = b.arg;
            // Read afresh for each binding: if an earlier one calls SetValue, the later ones get
            // the newer value.
            arg.f = value;
            b.method->invoke(*target, arg);
        } else {
            b.method->invoke(*target, b.arg);
        }
    }
}

void Slider::OnEnable() {
    ApplyLook();
}

void Slider::OnDisable() {
    // The interface system sends no release to a disabled control, so the hold has to end here.
    held_ = false;
}

void Slider::LateUpdate() {
    // The game sets `value` directly every frame (a health bar); show it by the next draw.
    value = Held(value);
    ApplyLook();
}

void Slider::ApplyLook() {
    const bool reversed = Reversed(direction);
    const int axis = AxisOf(direction);
    if (Widget* fill = fillRect.Get()) {
        // Only the sliding axis is touched. At 0.3 reversed, the fill spans 0.7 to 1 and the
        // handle sits at 0.7.
        fill->anchorMin[axis] = reversed ? 1 - value : 0;
        fill->anchorMax[axis] = reversed ? 1 : value;
    }
    if (Widget* handle = handleRect.Get()) {
        const float at = reversed ? 1 - value : value;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::DragTo(Vec2 point) {
    const Widget* track = GetComponent<Widget>();
    if (!track) {
        Log::ErrorOnce("slider-track:" + gameObject().name(),
                       "[Slider] " + gameObject().name() + ": needs a widget on its object");
        return;
    }
    const Rect r = track->canvasRect();
    const bool reversed = Reversed(direction);
    const int axis = AxisOf(direction);
    const float length = r.max[axis] - r.min[axis];
    if (!(length > 0)) return;
    // On a track from 100 to 300, a point at 250 gives 0.75, or 0.25 reversed. Past the ends it
    // leaves 0..1 and SetValue clamps it.
    const float along = (point[axis] - r.min[axis]) / length;
    SetValue(reversed ? 1 - along : along);
}

void Slider::OnPointerDown(Vec2 point) {
    held_ = true;
    DragTo(point);
}

void Slider::OnPointerMove(Vec2 point, bool) {
    if (held_) DragTo(point);
}

void Slider::OnPointerUp(Vec2, bool) {
    held_ = false;
}

}  // namespace tv
