#pragma once

#include "engine/core/Math.h"

namespace tv {

// A control that takes hold of a pointer (a mouse button or a finger): buttons, sliders and
// the on-screen joystick. The interface system picks one on a pointer's down and then sends that
// pointer's moves and its release to it alone, so each finger keeps to what it touched.
// Points are in reference pixels of the control's canvas (y up from the bottom-left).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    // Whether a new pointer may take hold of it now (active, enabled, interactable, free).
    virtual bool AcceptsPointer() const = 0;
    virtual void OnPointerDown(Vec2 point) = 0;
    // `over`: the pointer is over this control now, nothing in front of it.
    virtual void OnPointerMove(Vec2 point, bool over) = 0;
    virtual void OnPointerUp(Vec2 point, bool over) = 0;
};

}  // namespace tv
