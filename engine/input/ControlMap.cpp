/*
 * Both lookups scan the table from the front: ButtonFor stops at the first matching row, while
 * Press goes on and queues each match in table order, leaving the pressing itself to Input's next
 * input phase.
 */
#include "engine/input/ControlMap.h"

#include "engine/input/Input.h"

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

void ControlMap::Press(Key key, Input& input) const {
    for (const KeyControl& c : keys)
        if (c.key == key) input.QueueControlPress(c.button);
}

void ControlMap::Press(GamepadButton pad, Input& input) const {
    for (const PadControl& c : pads)
        if (c.pad == pad) input.QueueControlPress(c.button);
}

}  // namespace tv
