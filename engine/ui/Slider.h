#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumBuilder.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Widget.h"

namespace tv {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
void DescribeEnum(EnumBuilder& e, SliderDirection*);

// A value from 0 to 1 shown by a fill widget (stretched from the start edge to the value
// through its anchors) and an optional handle (anchored at the value). A control on a widget's
// object, whose rectangle is the track a pointer drags along.
class Slider : public Component, public PointerTarget {
public:
    float value = 0;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Widget> fillRect;
    Ref<Widget> handleRect;
    // Called when the value changes; a bound method that takes a float receives the new value,
    // any other is called with its own argument.
    std::vector<MethodBinding> onValueChanged;

    // Holds the value to 0..1, shows it and tells the bindings when it changed.
    void SetValue(float v);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool AcceptsPointer() const override { return isActiveAndEnabled() && interactable; }
    void OnPointerDown(Vec2 point) override;
    void OnPointerMove(Vec2 point, bool over) override;
    void OnPointerUp(Vec2 point, bool over) override;

private:
    void ApplyLook();
    void DragTo(Vec2 point);
    void Notify();

    bool held_ = false;
};

}  // namespace tv
