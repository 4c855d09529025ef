#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace tv {

class Canvas;
class Component;
class Object;
class Widget;

// What each component class is to the interface (a widget, a canvas, a control that takes
// pointers), worked out once per class. Layout, drawing and hit testing ask it of every
// object every frame, and the dynamic_cast it replaces compares type names as strings.
class UiRoles {
public:
    static constexpr uint8_t kWidget = 1;
    static constexpr uint8_t kCanvas = 2;
    static constexpr uint8_t kControl = 4;

    uint8_t Of(const Component& c) const;
    // The first live one of each on the object, as GetComponent would find it.
    Widget* WidgetOn(const Object& o) const;
    Canvas* CanvasOn(const Object& o) const;
    // Only an enabled control on an active object counts.
    Component* ControlOn(const Object& o) const;
    // The canvas on the object or the nearest one above it.
    Canvas* CanvasAbove(const Object& o) const;

private:
    struct Entry {
        const std::type_info* type;
        uint8_t roles;
    };
    Component* First(const Object& o, uint8_t role) const;

    mutable std::vector<Entry> known_;
};

}  // namespace tv
