#include "engine/core/EnumBuilder.h"

#include "engine/core/TypeInfo.h"

namespace tv {

EnumBuilder& EnumBuilder::Value(const char* name, int value) {
    t_.enumValues.push_back({name, value});
    return *this;
}

EnumBuilder& EnumBuilder::Values(std::initializer_list<const char*> names) {
    int v = 0;
    for (const char* n : names)
        t_.enumValues.push_back({n, v++});
    return *this;
}

}  // namespace tv
