#pragma once

#include "engine/core/EnumBuilder.h"

namespace game {

// Where the banner service places a banner on the screen. A smart banner spans the whole
// width, so the corner positions sit at the same edge as their middle ones.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
void DescribeEnum(tv::EnumBuilder& e, AdPosition*);

const char* AdPositionName(AdPosition position);

}  // namespace game
