/*
 * Caches the line layout of a text and places each line inside the widget's rectangle. layout()
 * rebuilds when an input differs from the one it last used, and LineRect() and preferredSize()
 * both go through it. Writing the public fields is therefore enough; nothing has to be told of the
 * change.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/UiSystem.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, TextAlignment*) {
    e.Values({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight"});
}

TV_COMPONENT(Text) {
    t.Base("Widget");
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("bold", &Text::bold);
    t.Field("wrap", &Text::wrap);
}

const TextMetrics& Text::metrics() const {
    if (const UiSystem* u = ui()) return u->textMetrics();
    return EstimatedTextMetrics::Instance();
}

const TextLayout& Text::layout() const {
    const TextMetrics& m = metrics();
    // Width 0 means no wrapping, so resizing an unwrapped text does not lay it out again.
    const float width = wrap ? frame().rect.width() : 0;
    // laidMetrics_ starts null and so matches no metrics: the first call always builds.
    if (laidMetrics_ == &m && laidWidth_ == width && laidFontSize_ == fontSize &&
        laidBold_ == bold && laidText_ == text)
        return layout_;
    layout_.Build(text, fontSize, bold, width, m);
    laidText_ = text;
    laidMetrics_ = &m;
    laidWidth_ = width;
    laidFontSize_ = fontSize;
    laidBold_ = bold;
    return layout_;
}

Rect Text::LineRect(size_t line) const {
    const TextLayout& l = layout();
    const LayoutFrame f = frame();
    const Rect& r = f.rect;
    const float lineHeight = l.lineHeight();
    const float width = line < l.lines().size() ? l.lines()[line].width : 0;
    const float block = lineHeight * static_cast<float>(l.lines().size());
    // The alignments run left to right, then upper to lower: 0, 0.5 or 1 of the room left.
    const float across = 0.5f * static_cast<float>(static_cast<int>(alignment) % 3);
    // MiddleRight is 5: 5 % 3 = 2 puts it fully across, 5 / 3 = 1 halfway down.
    const float down = 0.5f * static_cast<float>(static_cast<int>(alignment) / 3);
    const float left = r.min.x + across * (r.width() - width);
    // Two lines of 30 in a height of 100 leave 40; in the middle they start 20 and 50 below the
    // top.
    const float top = r.max.y - down * (r.height() - block) - lineHeight * static_cast<float>(line);
    return Rect::FromCorners(f.ToCanvas({left, top - lineHeight}), f.ToCanvas({left + width, top}));
}

}  // namespace tv
