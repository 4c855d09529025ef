#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace tv {

class Canvas;
class UiSystem;

// A widget's place on its canvas: its rectangle in the units of its parent's layout, and the
// mapping of those units onto the canvas (canvas point = offset + scale * point), which carries
// the scales of the widget and of everything above it.
struct LayoutFrame {
    Rect rect;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};

    Vec2 ToCanvas(Vec2 p) const { return offset + scale * p; }
    Rect canvasRect() const { return Rect::FromCorners(ToCanvas(rect.min), ToCanvas(rect.max)); }
};

// Base of everything drawn on a canvas. Its rectangle is placed like this, in reference pixels
// with y up: the anchors pick two points of the parent's rectangle (0..1 of its width and
// height); `size` is added to the distance between them (so with both anchors at one point it
// is the plain size, and with anchors at 0 and 1 a size of 0 fills the parent); `pivot` is the
// point of the widget (0..1) that sits `anchoredPosition` away from the anchors' point at that
// same pivot. The object's local scale (x, y) scales the widget and its children about the
// pivot, which is how a scale shake shows; its local position and rotation are not used, so a
// widget is moved through anchoredPosition or SetScreenPosition. One widget per object.
class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};
    Color colour;
    // Whether pointers hit it. A hit on a widget goes to the control on its object or the
    // nearest one above it; a hit widget with no control there swallows the pointer, so that a
    // cover over the screen keeps presses from the buttons behind it. A widget drawn fully
    // transparent (effective alpha 0) catches nothing, so a faded-out cover is no wall.
    bool raycastTarget = true;

    // Deactivating stops a cross-fade and returns the cross-fade alpha to 1.
    void OnDisable() override;

    // Animates the cross-fade alpha, a multiplier of the colour's alpha kept apart from
    // `colour`, from its current value to `alpha` over `duration` seconds: of real time when
    // ignoreTimeScale (it runs on while the game is paused), else of game time. A duration of
    // 0 or less, or an inactive widget, takes the target at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    bool crossFading() const { return fading_; }

    // A colour multiplier owned by the control that shows its state through this widget
    // (a button's pressed and disabled looks).
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }

    // What the renderer draws: colour times tint, with the alpha also times the cross-fade.
    Color effectiveColour() const;

    // The canvas above it, or null when it is not under one (it is then laid out on the whole
    // screen, one reference pixel to a screen pixel).
    Canvas* canvas() const;
    LayoutFrame frame() const;
    // In reference pixels of its canvas.
    Rect canvasRect() const;
    // In screen pixels, y up from the bottom-left corner.
    Rect screenRect() const;
    // Where the pivot is, in screen pixels (y up from the bottom-left).
    Vec2 screenPosition() const;
    // Moves the widget so that its pivot lands on this screen point (through anchoredPosition).
    void SetScreenPosition(Vec2 screenPoint);

    // This widget's frame inside a parent frame.
    LayoutFrame ChildFrame(const LayoutFrame& parent) const;
    // The frame of any object: a canvas is a root, an object without a widget takes its
    // parent's frame unchanged.
    static LayoutFrame FrameOf(const Transform& t);

protected:
    // The world's interface, or null when it has none.
    const UiSystem* ui() const;

private:
    friend class UiSystem;
    // The frame of this object or one above it (null: the whole screen), through ui().
    LayoutFrame LayoutOf(const Transform* t) const;
    // Advances the cross-fade; false once it has reached its target.
    bool StepCrossFade();
    void StopCrossFade();
    double FadeClock() const;

    Color tint_;
    float crossFadeAlpha_ = 1;
    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    float fadeDuration_ = 0;
    double fadeStart_ = 0;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
    mutable const UiSystem* ui_ = nullptr;  // looked up once: layout asks for it all the time
};

}  // namespace tv
