#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/ClassKey.h"

namespace tv {

class Component;

// What GetComponent asks of a component's own class: whether it is a T, and whether the world
// calls its updates. Kept apart from ComponentType so that looking components up by class
// needs neither content descriptions nor the registry.
class ComponentKind {
public:
    // Whether the class has an Update or LateUpdate of its own (or of a base below
    // Component): the world calls only those. Unknown classes are taken to have both.
    bool updates = true;
    bool lateUpdates = true;

    // Whether a component of exactly this class is a T. Asked once of the C++ type system
    // (with `sample`, a component of this class), then remembered.
    template <class T>
    bool Is(const Component& sample) const;

private:
    enum class Kinship : signed char { Unknown, No, Yes };
    mutable std::vector<Kinship> kinship_;  // by ClassKey of the class asked about
    bool Learn(uint32_t key, bool is) const;
};

template <class T>
bool ComponentKind::Is(const Component& sample) const {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) return true;
    const uint32_t key = ClassKey<std::remove_cv_t<T>>();
    if (key < kinship_.size() && kinship_[key] != Kinship::Unknown)
        return kinship_[key] == Kinship::Yes;
    return Learn(key, dynamic_cast<const T*>(&sample) != nullptr);
}

}  // namespace tv
