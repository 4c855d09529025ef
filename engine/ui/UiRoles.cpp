/*
 * Finds the widget, canvas or control on an object without repeating casts. Of() casts once per
 * dynamic type and remembers the role bits in known_; the other lookups filter an object's
 * components through it.
 */
#include "engine/ui/UiRoles.h"

#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Widget.h"

namespace tv {

static uint8_t RolesByCast(const Component& c) {
    uint8_t roles = 0;
    if (dynamic_cast<const Widget*>(&c)) roles |= UiRoles::kWidget;
    if (dynamic_cast<const Canvas*>(&c)) roles |= UiRoles::kCanvas;
    if (dynamic_cast<const PointerTarget*>(&c)) roles |= UiRoles::kControl;
    return roles;
}

uint8_t UiRoles::Of(const Component& c) const {
    // The type_info's address: reading it costs no string compare, and a class seen under two
    // addresses only takes two entries.
    const std::type_info* type = &typeid(c);
    for (const Entry& e : known_)
        if (e.type == type) return e.roles;
    const uint8_t roles = RolesByCast(c);
    known_.push_back({type, roles});
    return roles;
}

Component* UiRoles::First(const Object& o, uint8_t role) const {
    for (const auto& c : o.components()) {
        if (!c->destroyed() && (Of(*c) & role)) return c.get();
    }
    return nullptr;
}

Widget* UiRoles::WidgetOn(const Object& o) const {
    // The role bit was set by a dynamic_cast to this same class, so a static_cast is enough here;
    // null stays null.
    return static_cast<Widget*>(First(o, kWidget));
}

Canvas* UiRoles::CanvasOn(const Object& o) const {
    return static_cast<Canvas*>(First(o, kCanvas));
}

Component* UiRoles::ControlOn(const Object& o) const {
    for (const auto& c : o.components()) {
        // A disabled control is passed over and the search goes on, unlike in First(), which
        // checks only for destroyed components.
        if (!c->destroyed() && c->isActiveAndEnabled() && (Of(*c) & kControl)) return c.get();
    }
    return nullptr;
}

Canvas* UiRoles::CanvasAbove(const Object& o) const {
    // An inactive canvas ends the walk too, since CanvasOn() does not ask whether it is enabled.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (Canvas* c = CanvasOn(t->gameObject())) return c;
    return nullptr;
}

}  // namespace tv
