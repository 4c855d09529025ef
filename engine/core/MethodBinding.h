#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace tv {

class Component;

enum class ArgKind { None, Int, Float, Bool, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
};

// A method a component exposes to content by name (button handlers, timelines).
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

// A call set up in content: "this method of that component, with this argument".
struct MethodBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    MethodArg arg;

    // Returns false when the target is gone or nothing is bound.
    bool Invoke() const;
};

}  // namespace tv
