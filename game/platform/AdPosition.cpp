/*
 * Gives the banner positions their names from one table, indexed by the enum's own numbers.
 */
#include "game/platform/AdPosition.h"

#include <iterator>

namespace game {

namespace {
// The order must be that of AdPosition: entry i names value i, so Center is 6.
constexpr const char* kNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                  "BottomLeft", "BottomRight", "Center"};
}

void DescribeEnum(tv::EnumBuilder& e, AdPosition*) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        e.Value(kNames[i], i);
}

const char* AdPositionName(AdPosition position) {
    // A negative value becomes a huge size_t, so one comparison covers both ends.
    const auto i = static_cast<size_t>(position);
    return i < std::size(kNames) ? kNames[i] : "Bottom";
}

}  // namespace game
