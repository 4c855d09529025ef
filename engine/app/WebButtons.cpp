#include "engine/app/WebButtons.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Pressable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace tv {

std::string WebButtons::List(const World& world, int pageWidth, int pageHeight, int drawnWidth,
                             int drawnHeight) {
    const double sx = drawnWidth > 0 ? static_cast<double>(pageWidth) / drawnWidth : 1;
    const double sy = drawnHeight > 0 ? static_cast<double>(pageHeight) / drawnHeight : 1;
    const UiSystem* ui = world.GetSystem<UiSystem>();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const Pressable* button = o->GetComponent<Pressable>();
        const Widget* widget = o->GetComponent<Widget>();
        if (!button || !widget || !button->isActiveAndEnabled()) continue;
        // The interface's y goes up from the bottom; the page's goes down from the top.
        const Rect r = widget->screenRect();
        // Whether a finger on its centre reaches it (nothing such as a fade lies over it).
        const bool reached = ui && ui->ControlAt(r.centre()) == button;
        list.push_back({{"name", o->name()},
                        {"pressable", button->CanPress()},
                        {"reached", reached},
                        {"x", r.min.x * sx},
                        {"y", (drawnHeight - r.max.y) * sy},
                        {"width", r.width() * sx},
                        {"height", r.height() * sy}});
    }
    return list.dump();
}

}  // namespace tv
