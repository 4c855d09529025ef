#pragma once

#include "engine/ui/Widget.h"

namespace tv {

// A rectangle that draws nothing: a group that lays out its children, or the hit area of a
// control. Pointers pass through it unless raycastTarget is set.
class Panel : public Widget {
public:
    Panel() { raycastTarget = false; }
};

}  // namespace tv
