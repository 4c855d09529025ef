/*
 * Tells whether a reference is set and what to call it; the template gives the name when both are
 * set.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace tv {

bool TemplateRef::IsSet() const {
    return tmpl != nullptr || object.Get() != nullptr;
}

std::string TemplateRef::Name() const {
    if (tmpl) return tmpl->name();
    if (Object* o = object.Get()) return o->name();
    return "(none)";
}

}  // namespace tv
