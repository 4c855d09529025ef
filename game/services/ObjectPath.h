#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// "Root/Child/Object": how an error about a scene object says which one it means.
inline std::string ObjectPath(const tv::Object& object) {
    std::string path = object.name();
    for (const tv::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace game
