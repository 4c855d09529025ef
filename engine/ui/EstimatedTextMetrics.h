#pragma once

#include "engine/ui/TextMetrics.h"

namespace tv {

// Text sizes without a font, close to those of a plain sans-serif: full-width scripts a
// square em, spaces under a third of one, other letters a little over half, bold a twentieth
// wider. Good enough to lay out and hit-test text headless; the drawn size comes from the
// font.
class EstimatedTextMetrics final : public TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.55f;  // ems
    static constexpr float kSpaceAdvance = 0.3f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kBoldWidening = 1.05f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(char32_t codePoint, int fontSize, bool bold) const override;
    float LineHeight(int fontSize) const override;

    // The one shared instance; it has no state.
    static const EstimatedTextMetrics& Instance();
};

}  // namespace tv
