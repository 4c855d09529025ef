/*
 * Turns the pointer that holds the stick into a pair of axes and moves the knob to match. Enabling
 * registers the component with Input as an axis source, and disabling withdraws it. In between,
 * down and move go through Follow and a release goes through Release, so the axes and the knob
 * change together.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace tv {

TV_COMPONENT(VirtualJoystick) {
    t.Field("radius", &VirtualJoystick::radius);
    t.Field("knob", &VirtualJoystick::knob);
}

void VirtualJoystick::OnEnable() {
    if (Input* input = world().GetSystem<Input>())
        input->AddAxisSource(this);
    else
        Log::WarningOnce("joystick-input", "[VirtualJoystick] no Input system to feed the axes");
}

void VirtualJoystick::OnDisable() {
    // Letting go here too keeps held_ from staying set after a disable in mid-hold, which would
    // make AcceptsPointer refuse later presses.
    Release();
    if (Input* input = world().GetSystem<Input>()) input->RemoveAxisSource(this);
}

void VirtualJoystick::OnPointerDown(Vec2 point) {
    held_ = true;
    Follow(point);
}

void VirtualJoystick::OnPointerMove(Vec2 point, bool) {
    if (held_) Follow(point);
}

void VirtualJoystick::OnPointerUp(Vec2, bool) {
    Release();
}

void VirtualJoystick::Follow(Vec2 point) {
    const Widget* area = GetComponent<Widget>();
    if (!area) {
        Log::ErrorOnce("joystick-area:" + gameObject().name(),
                       "[VirtualJoystick] " + gameObject().name() +
                           ": needs a widget on its object for its area");
        return;
    }
    // Measured in the stick's own units, so a scaled stick keeps its feel.
    const LayoutFrame f = area->frame();
    const Vec2 centre = f.ToCanvas(f.rect.centre());
    const float reach = radius > 0 ? radius : 0.5f * std::min(f.rect.width(), f.rect.height());
    if (!(reach > 0) || f.scale.x == 0 || f.scale.y == 0) return;
    // At scale 2 and reach 50, a thumb 50 canvas units right of the centre gives 50 / 2 / 50 =
    // 0.5.
    Vec2 v = (point - centre) / f.scale / reach;
    const float length = glm::length(v);
    if (length > 1) v /= length;
    axes_ = v;
    if (Widget* k = knob.Get()) k->anchoredPosition = v * reach;
}

void VirtualJoystick::Release() {
    held_ = false;
    axes_ = {0, 0};
    if (Widget* k = knob.Get()) k->anchoredPosition = {0, 0};
}

}  // namespace tv
