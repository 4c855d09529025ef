#pragma once

#include <initializer_list>

namespace tv {

struct ValueType;

// Names an enum's values for content. Enum headers need only this, not the whole field
// description machinery.
class EnumBuilder {
public:
    explicit EnumBuilder(ValueType& t) : t_(t) {}
    EnumBuilder& Value(const char* name, int value);
    // Names for 0, 1, 2, ... in order.
    EnumBuilder& Values(std::initializer_list<const char*> names);

private:
    ValueType& t_;
};

}  // namespace tv
