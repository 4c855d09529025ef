#pragma once

#include <unordered_map>

#include "engine/core/TypeInfo.h"

namespace tv {

// Old object, transform or component -> its copy, while a hierarchy is being duplicated.
using CopyMap = std::unordered_map<const Trackable*, Trackable*>;

// Points every reference inside the value that names something in the map at its copy.
void RemapReferences(const ValueType& type, void* value, const CopyMap& map);

}  // namespace tv
