#pragma once

#include <string>

#include "engine/ui/FillShape.h"
#include "engine/ui/Widget.h"

namespace tv {

// A sprite (or, with no sprite, a plain rectangle) tinted by `colour`, shown whole or filled
// from an origin by fillAmount.
class Image : public Widget {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    // The part of the rectangle to draw, from the fill fields as they are now.
    FillShape fillShape() const {
        return FillShape::Compute(fillMethod, fillOrigin, fillAmount, fillClockwise);
    }
};

}  // namespace tv
