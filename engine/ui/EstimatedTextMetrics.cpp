/*
 * Estimates text sizes from fixed proportions of the font size, sorting characters into
 * zero-width, space, wide and narrow.
 */
#include "engine/ui/EstimatedTextMetrics.h"

#include "engine/ui/Utf8.h"

namespace tv {

// Joiners, variation selectors and combining marks sit on the letter before them.
static bool IsZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

float EstimatedTextMetrics::Advance(char32_t codePoint, int fontSize, bool bold) const {
    // Control characters such as newline and tab take no width, nor does text of size 0 or less.
    if (fontSize <= 0 || codePoint < 0x20 || IsZeroWidth(codePoint)) return 0;
    float ems = kNarrowAdvance;
    if (codePoint == ' ')
        ems = kSpaceAdvance;
    else if (IsWideCodePoint(codePoint))
        ems = kWideAdvance;
    // Bold widens spaces too. A bold narrow letter at size 20 is 0.55 * 1.05 * 20 = 11.55 wide.
    if (bold) ems *= kBoldWidening;
    return ems * static_cast<float>(fontSize);
}

float EstimatedTextMetrics::LineHeight(int fontSize) const {
    return fontSize > 0 ? kLineHeight * static_cast<float>(fontSize) : 0;
}

const EstimatedTextMetrics& EstimatedTextMetrics::Instance() {
    static const EstimatedTextMetrics instance;
    return instance;
}

}  // namespace tv
