#pragma once

namespace tv {

// How big text comes out, for laying it out in lines. The renderer gives one that asks the
// font; without a font (headless, tests) the interface uses EstimatedTextMetrics.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The pen's advance after this code point, in pixels at this font size.
    virtual float Advance(char32_t codePoint, int fontSize, bool bold) const = 0;
    // The distance from one line's baseline to the next, in pixels at this font size.
    virtual float LineHeight(int fontSize) const = 0;
};

}  // namespace tv
