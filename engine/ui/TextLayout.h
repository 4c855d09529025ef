#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

class TextMetrics;

// One line of a laid-out text: the bytes it draws and how wide they are. Spaces at a break
// and the line break itself are left out of the range.
struct TextLine {
    uint32_t begin = 0;
    uint32_t end = 0;
    float width = 0;
};

// A UTF-8 text broken into lines. Lines end at "\n" and, when a width is given, at the last
// space, or around the last kana or Chinese character, that keeps the line inside it (Korean
// breaks at its spaces only); a word longer than the width is broken where it overflows.
// Spaces hang past the edge rather than start a line. Building again reuses the storage.
class TextLayout {
public:
    // maxWidth 0 or less (or infinite) lays out without wrapping.
    void Build(std::string_view text, int fontSize, bool bold, float maxWidth,
               const TextMetrics& metrics);

    const std::vector<TextLine>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    // The widest line by the height of all lines.
    Vec2 size() const;

private:
    struct Scan;
    // Lays out the line that starts at `start`; returns where the next one starts.
    size_t AddNextLine(std::string_view text, size_t start, float maxWidth, const Scan& scan);
    void AddLine(std::string_view text, size_t begin, size_t end, const Scan& scan);

    std::vector<TextLine> lines_;
    float lineHeight_ = 0;
};

}  // namespace tv
