#pragma once

#include "engine/core/CopyMap.h"
#include "engine/core/TypeInfo.h"

namespace tv {

// Points every reference inside the value that names something in the map at its copy.
void RemapReferences(const ValueType& type, void* value, const CopyMap& map);

}  // namespace tv
