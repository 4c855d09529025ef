#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/PointerTarget.h"

namespace tv {

UiSystem::UiSystem(World& world) : WorldSystem(world) {
    canvases_.reserve(8);
    fading_.reserve(32);
    captures_.reserve(10);
    // Canvases that came alive before the system was added still count.
    for (const auto& o : world.objects()) {
        for (const auto& c : o->components()) {
            auto* canvas = dynamic_cast<Canvas*>(c.get());
            if (canvas && canvas->isActiveAndEnabled()) AddCanvas(canvas);
        }
    }
}

void UiSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("[UiSystem] ignoring a screen size of {}x{}", width, height);
        return;
    }
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
}

Vec2 UiSystem::ScreenSizeOf(const World& world) {
    if (const UiSystem* ui = world.GetSystem<UiSystem>()) return ui->screen_;
    return {kDefaultWidth, kDefaultHeight};
}

const TextMetrics& UiSystem::textMetrics() const {
    return textMetrics_ ? *textMetrics_ : EstimatedTextMetrics::Instance();
}

// ---- registration -----------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas* canvas) {
    canvas->ui_ = this;
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Erase, not swap: registration order breaks ties between equal sort orders.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::AddFade(Widget* widget) {
    fading_.push_back(widget);
}

void UiSystem::RemoveFade(Widget* widget) {
    auto it = std::find(fading_.begin(), fading_.end(), widget);
    if (it == fading_.end()) return;
    *it = fading_.back();
    fading_.pop_back();
}

void UiSystem::SortCanvases() const {
    // Insertion sort: stable, in place, and the list is short and nearly always sorted.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        for (; j > 0 && canvases_[j - 1]->sortOrder > c->sortOrder; --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
}

// ---- hit testing ------------------------------------------------------------------------

static bool Accepts(const Component* c) {
    const auto* target = dynamic_cast<const PointerTarget*>(c);
    return target && target->AcceptsPointer();
}

static LayoutFrame RootFrame(const Canvas& canvas) {
    LayoutFrame f;
    f.rect.max = canvas.size();
    return f;
}

Component* UiSystem::ControlAt(Vec2 screenPoint) const {
    return Pick(screenPoint, nullptr);
}

// `self` counts as taking the pointer even when it would refuse a new one: asking whether a
// held control is still under its own pointer.
Component* UiSystem::Pick(Vec2 screenPoint, const Component* self) const {
    SortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;) {
        const Canvas* canvas = canvases_[i];
        if (!canvas->isActiveAndEnabled()) continue;
        bool blocked = false;
        Component* c = PickIn(canvas->transform(), RootFrame(*canvas),
                              canvas->ScreenToCanvas(screenPoint), self, true, blocked);
        if (c || blocked) return c;
    }
    return nullptr;
}

// Visits the tree in reverse drawing order, so the first hit is the topmost.
Component* UiSystem::PickIn(const Transform& t, const LayoutFrame& parent, Vec2 point,
                            const Component* self, bool root, bool& blocked) const {
    const Object& o = t.gameObject();
    if (!o.activeInHierarchy()) return nullptr;
    // A canvas inside another is a root of its own, visited in its own turn.
    if (!root && roles_.CanvasOn(o)) return nullptr;
    const Widget* w = root ? nullptr : roles_.WidgetOn(o);
    const LayoutFrame f = w ? w->ChildFrame(parent) : parent;
    const auto& children = t.children();
    for (size_t i = children.size(); i-- > 0;) {
        if (Component* c = PickIn(*children[i], f, point, self, false, blocked)) return c;
        if (blocked) return nullptr;
    }
    if (!w || !w->isActiveAndEnabled() || !w->raycastTarget) return nullptr;
    if (w->effectiveColour().a <= 0 || !f.canvasRect().Contains(point)) return nullptr;
    // The hit belongs to the nearest control at or above the widget, inside the canvas.
    for (const Transform* up = &t; up; up = up->parent()) {
        if (Component* c = roles_.ControlOn(up->gameObject())) {
            // One that takes no pointer now (not interactable) lets it through.
            return c == self || Accepts(c) ? c : nullptr;
        }
        if (roles_.CanvasOn(up->gameObject())) break;
    }
    blocked = true;
    return nullptr;
}

// ---- routing ----------------------------------------------------------------------------

Vec2 UiSystem::CanvasPointOf(const Component& control, Vec2 screenPoint) const {
    const Canvas* canvas = roles_.CanvasAbove(control.gameObject());
    return canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
}

void UiSystem::OnInputPhase() {
    Input* input = world().GetSystem<Input>();
    if (!input || input->pointerEvents().empty()) return;
    for (const PointerEvent& e : input->pointerEvents())
        Route(e);
    // The stick may have moved; the game reads the axes in this frame's Update.
    input->RefreshAxes();
}

void UiSystem::Route(const PointerEvent& e) {
    const Vec2 p = WindowToScreen(e.position);
    switch (e.phase) {
        case PointerEvent::Phase::Down:
            Down(e.id, p);
            break;
        case PointerEvent::Phase::Move:
            Move(e.id, p);
            break;
        case PointerEvent::Phase::Up:
            Up(e.id, p);
            break;
    }
}

UiSystem::Capture* UiSystem::FindCapture(int64_t id) {
    for (Capture& c : captures_)
        if (c.id == id) return &c;
    return nullptr;
}

void UiSystem::Down(int64_t id, Vec2 screenPoint) {
    // A down for a pointer we still hold means its release was lost: let go first.
    if (FindCapture(id)) Up(id, Vec2(-1e9f, -1e9f));
    Component* c = Pick(screenPoint, nullptr);
    if (!c) return;
    captures_.push_back({id, c});
    dynamic_cast<PointerTarget*>(c)->OnPointerDown(CanvasPointOf(*c, screenPoint));
}

void UiSystem::Move(int64_t id, Vec2 screenPoint) {
    Capture* cap = FindCapture(id);
    if (!cap) return;
    Component* c = cap->control.Get();
    if (!c || !c->isActiveAndEnabled()) return;
    const bool over = Pick(screenPoint, c) == c;
    dynamic_cast<PointerTarget*>(c)->OnPointerMove(CanvasPointOf(*c, screenPoint), over);
}

void UiSystem::Up(int64_t id, Vec2 screenPoint) {
    Capture* cap = FindCapture(id);
    if (!cap) return;
    const Ref<Component> control = cap->control;
    *cap = captures_.back();
    captures_.pop_back();
    Component* c = control.Get();
    if (!c || !c->isActiveAndEnabled()) return;
    const bool over = Pick(screenPoint, c) == c;
    dynamic_cast<PointerTarget*>(c)->OnPointerUp(CanvasPointOf(*c, screenPoint), over);
}

// ---- fades and drawing ------------------------------------------------------------------

void UiSystem::OnTweenPhase() {
    for (size_t i = 0; i < fading_.size();) {
        if (fading_[i]->StepCrossFade()) {
            ++i;
            continue;
        }
        fading_[i] = fading_.back();
        fading_.pop_back();
    }
}

void UiSystem::GatherDrawList(std::vector<WidgetDraw>& out) const {
    out.clear();
    SortCanvases();
    for (const Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled())
            Gather(canvas->transform(), RootFrame(*canvas), canvas->scaleFactor(), true, out);
    }
}

void UiSystem::Gather(const Transform& t, const LayoutFrame& parent, float scale, bool root,
                      std::vector<WidgetDraw>& out) const {
    const Object& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (!root && roles_.CanvasOn(o)) return;
    Widget* w = root ? nullptr : roles_.WidgetOn(o);
    const LayoutFrame f = w ? w->ChildFrame(parent) : parent;
    if (w && w->isActiveAndEnabled()) {
        const Rect r = f.canvasRect();
        out.push_back({w, {r.min * scale, r.max * scale}, w->effectiveColour()});
    }
    for (const Transform* child : t.children())
        Gather(*child, f, scale, false, out);
}

}  // namespace tv
