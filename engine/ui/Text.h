#pragma once

#include <string>
#include <utility>

#include "engine/core/EnumBuilder.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace tv {

class TextMetrics;

// Where the lines sit inside the text's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
void DescribeEnum(EnumBuilder& e, TextAlignment*);

// A run of UTF-8 text drawn in `colour`. Labels on buttons let presses through to the button
// above them; a text catches pointers only when raycastTarget is set.
class Text : public Widget {
public:
    std::string text;
    // In reference pixels.
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    // Wraps at the rectangle's width; without it a line runs on past the edge.
    bool wrap = true;

    Text() { raycastTarget = false; }
    void SetText(std::string value) { text = std::move(value); }

    // The text in lines, as the interface's text metrics measure it (the font's once the
    // renderer gives them, an estimate headless). Laid out again only when the text, its
    // size or the width it wraps at have changed since the last call.
    const TextLayout& layout() const;
    // What the text needs: its widest line by the height of its lines, in reference pixels
    // before the object's scale.
    Vec2 preferredSize() const { return layout().size(); }
    // Where a line of layout() is drawn on the canvas: placed inside the rectangle by
    // `alignment`, scaled with it. Lines past the rectangle's bottom are still placed.
    Rect LineRect(size_t line) const;

private:
    const TextMetrics& metrics() const;

    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable const TextMetrics* laidMetrics_ = nullptr;
    mutable float laidWidth_ = -1;
    mutable int laidFontSize_ = 0;
    mutable bool laidBold_ = false;
};

}  // namespace tv
