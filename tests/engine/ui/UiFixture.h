#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

constexpr double kDt = 1.0 / 60.0;

// Takes button presses and slider values through bindings, as content would wire them.
class Clicks : public tv::Component {
public:
    std::vector<std::string> log;
    void Clicked(std::string what) { log.push_back(std::move(what)); }
    void Value(float v) { log.push_back("value " + std::to_string(v)); }
};

// A world with input and an interface on a 1280x720 canvas named "Canvas".
struct UiFixture {
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::Object& canvasObject = world.CreateObject("Canvas");
    tv::Canvas* canvas = canvasObject.AddComponent<tv::Canvas>();
    Clicks* clicks = world.CreateObject("GameUI").AddComponent<Clicks>();

    // A widget placed by its bottom-left corner, in reference pixels.
    template <class W>
    W* Add(const std::string& name, tv::Vec2 corner, tv::Vec2 size, tv::Object* parent = nullptr) {
        tv::Object& o = world.CreateObject(name, &(parent ? *parent : canvasObject).transform());
        W* w = o.AddComponent<W>();
        w->anchorMin = w->anchorMax = w->pivot = {0, 0};
        w->anchoredPosition = corner;
        w->size = size;
        return w;
    }

    // An image with a button whose press logs its name.
    tv::Button* AddButton(const std::string& name, tv::Vec2 corner, tv::Vec2 size,
                          tv::Object* parent = nullptr) {
        tv::Image* image = Add<tv::Image>(name, corner, size, parent);
        tv::Button* b = image->gameObject().AddComponent<tv::Button>();
        b->onClick.push_back(Bind("Clicked", name));
        return b;
    }

    tv::MethodBinding Bind(const char* method, const std::string& arg = {}) const {
        tv::MethodBinding b;
        b.target = clicks;
        b.method = clicks->type()->FindMethod(method);
        b.arg.kind = tv::ArgKind::String;
        b.arg.s = arg;
        return b;
    }

    // Pointers in screen pixels, y up from the bottom-left; they reach the interface in the
    // next frame, as a device's would.
    void Pointer(tv::PointerEvent::Phase phase, int64_t id, tv::Vec2 p) {
        input.QueuePointer({id, phase, {p.x, ui.screenSize().y - p.y}});
    }
    void Down(int64_t id, tv::Vec2 p) { Pointer(tv::PointerEvent::Phase::Down, id, p); }
    void Move(int64_t id, tv::Vec2 p) { Pointer(tv::PointerEvent::Phase::Move, id, p); }
    void Up(int64_t id, tv::Vec2 p) { Pointer(tv::PointerEvent::Phase::Up, id, p); }
    void Tap(tv::Vec2 p, int64_t id = 0) {
        Down(id, p);
        Up(id, p);
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kDt);
    }
};

}  // namespace uitest
