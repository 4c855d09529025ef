#pragma once

#include <vector>

#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/input/Pressable.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Widget.h"

namespace tv {

// An on-screen button: a control on a widget's object (usually an Image), whose rectangle is
// what a finger presses. A press runs the onClick bindings in order. The look of its state is a
// tint on the target graphic (the widget on its own object unless set), so the graphic keeps
// its own colour for the game to animate.
class Button : public Pressable, public PointerTarget {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    Color normalColour{1, 1, 1, 1};
    Color pressedColour{0.78f, 0.78f, 0.78f, 1};
    Color disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Widget> targetGraphic;

    bool CanPress() const override { return isActiveAndEnabled() && interactable; }
    // Runs the bindings; a button that cannot be pressed now ignores it.
    void Press() override;
    void SetInteractable(bool on);
    // Held by a pointer that is still over it.
    bool pressed() const { return held_ && over_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool AcceptsPointer() const override { return CanPress(); }
    void OnPointerDown(Vec2 point) override;
    void OnPointerMove(Vec2 point, bool over) override;
    void OnPointerUp(Vec2 point, bool over) override;

private:
    Widget* graphic() const;
    void ApplyLook();

    bool held_ = false;
    bool over_ = false;
};

}  // namespace tv
