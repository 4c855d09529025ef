#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/Widget.h"

namespace tv {

class Canvas;
class Component;
class TextMetrics;
class Transform;

// One widget as the renderer draws it.
struct WidgetDraw {
    Widget* widget = nullptr;
    Rect screenRect;  // screen pixels, y up from the bottom-left
    Color colour;     // the widget's effective colour
};

// The interface's part of the frame. In the input phase it routes this frame's pointer events
// (add it after Input, which makes them this frame's): a down goes to the topmost control under
// it that takes a pointer now, and that pointer's moves and release go to the same control
// alone, each pointer id on its own. Drawing order, which is also hit order reversed: canvases
// by sortOrder, and within one, a parent before its children and earlier siblings first. In the
// tween phase it runs the widgets' cross-fades.
class UiSystem : public WorldSystem {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    explicit UiSystem(World& world);

    // The drawable size in pixels; pointer events must come in the same pixels.
    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }
    // The screen size of the world's interface, or the default one without a UiSystem.
    static Vec2 ScreenSizeOf(const World& world);
    // Window pixels (y down from the top-left, as pointer events come) to screen pixels.
    Vec2 WindowToScreen(Vec2 windowPoint) const {
        return {windowPoint.x, screen_.y - windowPoint.y};
    }

    // The topmost control under this screen point that would take a pointer now, or null.
    Component* ControlAt(Vec2 screenPoint) const;
    // Every enabled widget of the active canvases, in drawing order. Reuses `out`'s storage.
    void GatherDrawList(std::vector<WidgetDraw>& out) const;
    // Pointers that hold a control right now.
    size_t heldPointerCount() const { return captures_.size(); }

    // What texts are measured with: the renderer's font once it gives one, else an estimate.
    // The metrics must outlive their use here; null goes back to the estimate.
    void SetTextMetrics(const TextMetrics* metrics) { textMetrics_ = metrics; }
    const TextMetrics& textMetrics() const;
    const UiRoles& roles() const { return roles_; }

    void OnInputPhase() override;
    void OnTweenPhase() override;

private:
    friend class Canvas;
    friend class Widget;

    struct Capture {
        int64_t id = 0;
        Ref<Component> control;
    };

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddFade(Widget* widget);
    void RemoveFade(Widget* widget);

    void Route(const PointerEvent& e);
    void Down(int64_t id, Vec2 screenPoint);
    void Move(int64_t id, Vec2 screenPoint);
    void Up(int64_t id, Vec2 screenPoint);
    Capture* FindCapture(int64_t id);
    Vec2 CanvasPointOf(const Component& control, Vec2 screenPoint) const;
    void SortCanvases() const;
    Component* Pick(Vec2 screenPoint, const Component* self) const;
    Component* PickIn(const Transform& t, const LayoutFrame& parent, Vec2 point,
                      const Component* self, bool root, bool& blocked) const;
    void Gather(const Transform& t, const LayoutFrame& parent, float scale, bool root,
                std::vector<WidgetDraw>& out) const;

    mutable std::vector<Canvas*> canvases_;
    std::vector<Widget*> fading_;
    std::vector<Capture> captures_;
    Vec2 screen_{kDefaultWidth, kDefaultHeight};
    const TextMetrics* textMetrics_ = nullptr;
    UiRoles roles_;
};

}  // namespace tv
