/*
 * Places widgets by composing layout frames down the transform tree, and runs their alpha
 * cross-fade. The position queries start from a frame worked out afresh from the current fields,
 * so no layout result has to be invalidated when an anchor or a scale changes. FrameIn climbs to
 * the nearest canvas or the root object, and ChildFrame then applies each widget on the way back
 * down. A fade joins UiSystem's list when it starts and leaves it once it stops or reaches its
 * target.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/UiSystem.h"

namespace tv {

TV_COMPONENT(Widget) {
    t.Abstract();
    t.Field("anchorMin", &Widget::anchorMin);
    t.Field("anchorMax", &Widget::anchorMax);
    t.Field("pivot", &Widget::pivot);
    t.Field("anchoredPosition", &Widget::anchoredPosition);
    t.Field("size", &Widget::size);
    t.Field("colour", &Widget::colour);
    t.Field("raycastTarget", &Widget::raycastTarget);
}

// A frame's time is read against this much slack, so that sixty steps of 1/60 s finish a
// one-second fade on the sixtieth step and not the one after.
static constexpr double kTimeSlack = 1e-6;

void Widget::OnDisable() {
    // UiSystem lists fading widgets by raw pointer, so a disabled widget has to come off that
    // list.
    StopCrossFade();
    crossFadeAlpha_ = 1;
}

double Widget::FadeClock() const {
    const Time& time = world().time();
    return fadeUnscaled_ ? time.unscaledFrameEndTime() : time.frameEndTime();
}

void Widget::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    UiSystem* ui = world().GetSystem<UiSystem>();
    if (!ui || !isActiveAndEnabled() || !(duration > 0)) {
        // A fade still running would overwrite the new alpha at its next step, so it is stopped
        // first.
        StopCrossFade();
        crossFadeAlpha_ = alpha;
        return;
    }
    // A fade begun during another starts from the alpha reached so far, so there is no jump, and
    // it keeps the entry already in the list.
    fadeFrom_ = crossFadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    // Set before the start time is read, because FadeClock picks its clock by this flag.
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = FadeClock();
    if (!fading_) ui->AddFade(this);
    fading_ = true;
}

bool Widget::StepCrossFade() {
    const double elapsed = FadeClock() - fadeStart_;
    if (elapsed + kTimeSlack >= fadeDuration_) {
        crossFadeAlpha_ = fadeTo_;
        // Unlike StopCrossFade, this does not call RemoveFade: the false result tells the caller
        // that the widget is done.
        fading_ = false;
        return false;
    }
    crossFadeAlpha_ = Lerp(fadeFrom_, fadeTo_, static_cast<float>(elapsed / fadeDuration_));
    return true;
}

void Widget::StopCrossFade() {
    if (!fading_) return;
    fading_ = false;
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveFade(this);
}

Color Widget::effectiveColour() const {
    return {colour.r * tint_.r, colour.g * tint_.g, colour.b * tint_.b,
            colour.a * tint_.a * crossFadeAlpha_};
}

const UiSystem* Widget::ui() const {
    // A null result is not remembered, so the lookup repeats until the world has a UiSystem.
    if (!ui_) ui_ = world().GetSystem<UiSystem>();
    return ui_;
}

Canvas* Widget::canvas() const {
    if (const UiSystem* u = ui()) return u->roles().CanvasAbove(gameObject());
    return gameObject().GetComponentInParent<Canvas>();
}

LayoutFrame Widget::ChildFrame(const LayoutFrame& parent) const {
    const Vec2 parentSize = parent.rect.size();
    const Vec2 lowAnchor = parent.rect.min + anchorMin * parentSize;
    const Vec2 highAnchor = parent.rect.min + anchorMax * parentSize;
    // In a parent 200 wide, anchors 0 and 1 with a size of -20 give 200 - 20 = 180.
    const Vec2 extent = highAnchor - lowAnchor + size;
    const Vec2 pivotPoint = glm::mix(lowAnchor, highAnchor, pivot) + anchoredPosition;
    const Vec3 s3 = transform().localScale();
    const Vec2 s(s3.x, s3.y);

    LayoutFrame f;
    f.rect.min = pivotPoint - pivot * extent;
    f.rect.max = f.rect.min + extent;
    // Scaling about the pivot: the pivot stays where the parent's mapping puts it.
    f.scale = parent.scale * s;
    // With an unscaled parent at offset 0, a pivot at 100 and own scale 2 give 100 * (1 - 2) =
    // -100, and the pivot maps to -100 + 2 * 100 = 100 again.
    f.offset = parent.offset + parent.scale * pivotPoint * (Vec2(1) - s);
    return f;
}

static LayoutFrame FrameIn(const Transform& t, const UiRoles& roles, Vec2 screen) {
    const Object& o = t.gameObject();
    LayoutFrame parent;
    // A canvas ends the climb, so transforms above it have no effect on the layout below.
    if (const Canvas* canvas = roles.CanvasOn(o)) {
        parent.rect.max = canvas->size();
        return parent;
    }
    if (t.parent())
        parent = FrameIn(*t.parent(), roles, screen);
    else
        parent.rect.max = screen;
    if (const Widget* w = roles.WidgetOn(o)) return w->ChildFrame(parent);
    return parent;
}

LayoutFrame Widget::FrameOf(const Transform& t) {
    const World& world = t.gameObject().world();
    if (const UiSystem* u = world.GetSystem<UiSystem>())
        return FrameIn(t, u->roles(), u->screenSize());
    const UiRoles roles;
    return FrameIn(t, roles, UiSystem::ScreenSizeOf(world));
}

LayoutFrame Widget::LayoutOf(const Transform* t) const {
    if (!t) {
        LayoutFrame screen;
        screen.rect.max = UiSystem::ScreenSizeOf(world());
        return screen;
    }
    const UiSystem* u = ui();
    return u ? FrameIn(*t, u->roles(), u->screenSize()) : FrameOf(*t);
}

LayoutFrame Widget::frame() const {
    return LayoutOf(&transform());
}

Rect Widget::canvasRect() const {
    return frame().canvasRect();
}

Rect Widget::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    if (!c) return r;
    const float k = c->scaleFactor();
    return {r.min * k, r.max * k};
}

static Vec2 PivotPoint(const LayoutFrame& f, Vec2 pivot) {
    return f.rect.min + pivot * f.rect.size();
}

Vec2 Widget::screenPosition() const {
    const LayoutFrame f = frame();
    const Vec2 p = f.ToCanvas(PivotPoint(f, pivot));
    const Canvas* c = canvas();
    return c ? c->CanvasToScreen(p) : p;
}

void Widget::SetScreenPosition(Vec2 screenPoint) {
    const Canvas* c = canvas();
    const Vec2 target = c ? c->ScreenToCanvas(screenPoint) : screenPoint;
    const LayoutFrame parent = LayoutOf(transform().parent());
    // The pivot maps through the parent's frame only (own scale keeps it fixed).
    const Vec2 now = parent.ToCanvas(PivotPoint(ChildFrame(parent), pivot));
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    // Under a parent scale of 2, a target 30 canvas units away adds 15 here, which the parent's
    // mapping turns back into 30.
    anchoredPosition += (target - now) / parent.scale;
}

}  // namespace tv
