#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace tv {

namespace {

// Korean is written with spaces between words and breaks only there, like English; the other
// full-width scripts (kana, Chinese) may break between any two characters.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // jamo
           (c >= 0x3130 && c <= 0x318F) ||  // compatibility jamo
           (c >= 0xA960 && c <= 0xA97F) ||  // jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF);    // syllables, jamo extended B
}

bool BreaksAround(char32_t c) {
    return IsWideCodePoint(c) && !IsHangul(c);
}

}  // namespace

struct TextLayout::Scan {
    const TextMetrics& metrics;
    int fontSize;
    bool bold;

    float Width(std::string_view text) const {
        float w = 0;
        // NextCodePoint moves i on by at least one byte, even on malformed input, so the loop
        // ends.
        for (size_t i = 0; i < text.size();)
            w += metrics.Advance(NextCodePoint(text, i), fontSize, bold);
        return w;
    }
};

Vec2 TextLayout::size() const {
    float widest = 0;
    for (const TextLine& l : lines_)
        widest = std::max(widest, l.width);
    return {widest, lineHeight_ * static_cast<float>(lines_.size())};
}

void TextLayout::AddLine(std::string_view text, size_t begin, size_t end, const Scan& scan) {
    // Dropping '\r' makes "\r\n" end a line just as "\n" does.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r'))
        --end;
    const float width = scan.Width(text.substr(begin, end - begin));
    lines_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end), width});
}

void TextLayout::Build(std::string_view text, int fontSize, bool bold, float maxWidth,
                       const TextMetrics& metrics) {
    lines_.clear();
    lineHeight_ = metrics.LineHeight(fontSize);
    const Scan scan{metrics, fontSize, bold};
    const float width = maxWidth > 0 && std::isfinite(maxWidth) ? maxWidth : 0;
    // Empty text gives no lines, and a final "\n" adds no empty one: "a\n" is one line.
    for (size_t pos = 0; pos < text.size();)
        pos = AddNextLine(text, pos, width, scan);
}

size_t TextLayout::AddNextLine(std::string_view text, size_t start, float maxWidth,
                               const Scan& scan) {
    struct Break {
        size_t end = 0;   // where this line would end
        size_t next = 0;  // where the next one would start
        bool found = false;
    } brk;
    float width = 0;
    bool hasGlyph = false;  // every line takes at least one, so a narrow box still ends
    for (size_t i = start; i < text.size();) {
        const size_t at = i;
        const char32_t c = NextCodePoint(text, i);
        if (c == '\n') {
            AddLine(text, start, at, scan);
            return i;
        }
        const float advance = scan.metrics.Advance(c, scan.fontSize, scan.bold);
        if (c == ' ') {
            width += advance;
            if (hasGlyph) brk = {at, i, true};
            continue;
        }
        const bool wide = BreaksAround(c);
        if (wide && hasGlyph) brk = {at, at, true};
        if (maxWidth > 0 && hasGlyph && advance > 0 && width + advance > maxWidth) {
            AddLine(text, start, brk.found ? brk.end : at, scan);
            return brk.found ? brk.next : at;
        }
        width += advance;
        hasGlyph = true;
        if (wide) brk = {i, i, true};
    }
    AddLine(text, start, text.size(), scan);
    return text.size();
}

}  // namespace tv
