#pragma once

#include <cstdint>

namespace tv {

uint32_t NextClassKey();

// A small number for each C++ class asked about (a component class GetComponent looks for,
// a world system), so that what is known by class lives in a plain table, not a hash map.
template <class T>
uint32_t ClassKey() {
    static const uint32_t key = NextClassKey();
    return key;
}

}  // namespace tv
