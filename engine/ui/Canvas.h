#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumBuilder.h"
#include "engine/core/Math.h"

namespace tv {

class UiSystem;

// How a canvas grows with the screen. MatchHeight keeps the reference height on every screen
// (a wider phone gets more room at the sides, the buttons keep their size against the height);
// MatchWidth keeps the reference width instead.
enum class CanvasScaleMode { MatchHeight, MatchWidth };
void DescribeEnum(EnumBuilder& e, CanvasScaleMode*);

// The root of an interface: widgets are objects under the canvas object. The canvas is laid out
// in reference pixels, its rectangle runs from (0, 0) at the bottom-left to size() at the
// top-right, and it is scaled uniformly onto the screen.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchHeight;
    // Canvases with a higher order draw on top and are hit first.
    int sortOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The canvas in reference pixels: one side is the reference, the other follows the screen.
    Vec2 size() const;
    // Screen pixels (y up from the bottom-left) to reference pixels and back.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

private:
    friend class UiSystem;
    Vec2 screenSize() const;

    // Every widget's layout asks for the screen; looking the system up each time showed.
    const UiSystem* ui_ = nullptr;
};

}  // namespace tv
