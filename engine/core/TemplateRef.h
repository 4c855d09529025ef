#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace tv {

class Object;
class Template;

// What Instantiate copies: a template file ("template:zombie_normal" in content) or a live
// object of the scene ("#Model/Head"), whichever the content names.
struct TemplateRef {
    const Template* tmpl = nullptr;
    Ref<Object> object;

    bool IsSet() const;
    explicit operator bool() const { return IsSet(); }
    // The template's name or the object's name, for messages.
    std::string Name() const;
};

}  // namespace tv
