#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// "Root/Child/Object": how an error about a scene object says which one it means.
inline std::string ObjectPath(const tv::Object& object) {
    return object.Path();
}

}  // namespace game
