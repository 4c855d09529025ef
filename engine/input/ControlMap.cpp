/*
 * Searches the tables in order; the first match wins, and the returned pointer holds only while
 * its table is unchanged.
 */
#include "engine/input/ControlMap.h"

namespace tv {

const std::string* ControlMap::ButtonFor(Key key) const {
    for (const KeyControl& c : keys)
        if (c.key == key) return &c.button;
    return nullptr;
}

const std::string* ControlMap::ButtonFor(GamepadButton pad) const {
    for (const PadControl& c : pads)
        if (c.pad == pad) return &c.button;
    return nullptr;
}

}  // namespace tv
