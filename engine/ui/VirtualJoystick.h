#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/AxisSource.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Widget.h"

namespace tv {

// The on-screen stick: a control on a widget's object, whose rectangle is where a thumb grabs
// it. While held, the axes are the thumb's offset from the rectangle's centre over `radius`,
// held to the unit circle (right and up are positive); on release they spring back to 0. It
// follows only the finger that grabbed it, so another finger can press buttons meanwhile.
// It feeds Input's "Horizontal" and "Vertical" while enabled, from the frame of the pointer
// event on (the interface has Input blend the axes again after routing pointers).
class VirtualJoystick : public Component, public AxisSource, public PointerTarget {
public:
    // In reference pixels; 0 takes half the smaller side of its rectangle.
    float radius = 0;
    // Shown at the push: a child widget anchored at the centre, moved through anchoredPosition.
    Ref<Widget> knob;

    Vec2 Axes() const override { return axes_; }
    bool held() const { return held_; }

    void OnEnable() override;
    void OnDisable() override;

    bool AcceptsPointer() const override { return isActiveAndEnabled() && !held_; }
    void OnPointerDown(Vec2 point) override;
    void OnPointerMove(Vec2 point, bool over) override;
    void OnPointerUp(Vec2 point, bool over) override;

private:
    void Follow(Vec2 point);
    void Release();

    Vec2 axes_{0, 0};
    bool held_ = false;
};

}  // namespace tv
