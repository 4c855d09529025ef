#pragma once

#include <string>

namespace tv {

class World;

// The on-screen buttons as the page sees them, for tests that touch them where a player
// would: every active button with its object's name, whether it takes a press now, and its
// rectangle in the page's (CSS) pixels, from the canvas's top-left corner, and whether a touch
// on its centre would reach it now.
class WebButtons {
public:
    // A JSON array:
    // [{"name":..., "pressable":true, "reached":true, "x":..., "y":..., "width":...,
    // "height":...}].
    static std::string List(const World& world, int pageWidth, int pageHeight, int drawnWidth,
                            int drawnHeight);
};

}  // namespace tv
