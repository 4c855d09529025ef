/*
 * Draws the recent frame lengths of FrameStats as a bar graph straight onto the default
 * framebuffer. Draw works out the size, saves the GL state it will restore, then paints the
 * background, the bars and the two marks in that order, so later rectangles cover earlier ones.
 * Each rectangle is a Fill, a clear confined by the scissor box.
 */
#include "engine/app/FrameGraph.h"

#include <algorithm>

#include "engine/app/FrameStats.h"
#include "engine/render/Gl.h"

namespace tv {

namespace {

constexpr int kMargin = 8;
constexpr int kBarWidth = 2;
constexpr float kPixelsPerMs = 3;
constexpr float kTopMs = 60;  // taller frames are drawn to the top of the graph

struct Rgb {
    float r, g, b;
};

void Fill(int x, int y, int width, int height, Rgb c) {
    if (width <= 0 || height <= 0) return;
    glScissor(x, y, width, height);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

Rgb ColourOf(double ms) {
    if (ms <= 1000.0 / 60) return {0.2f, 0.8f, 0.3f};
    if (ms <= 2000.0 / 60) return {0.9f, 0.85f, 0.2f};
    if (ms <= FrameStats::kSlowSeconds * 1000) return {0.95f, 0.55f, 0.1f};
    return {0.9f, 0.15f, 0.1f};
}

}  // namespace

void FrameGraph::Draw(const FrameStats& stats, int drawableWidth, int drawableHeight) {
    // A high-DPI screen draws it larger, as a person sees it the same size.
    const int scale = std::max(1, drawableHeight / 720);
    // At scale 1 the graph is 180 * 2 = 360 pixels wide and 60 * 3 = 180 high. The division above
    // is whole, so 1080 lines still give scale 1 and 1440 give 2.
    const int width = static_cast<int>(FrameStats::kRecent) * kBarWidth * scale;
    const int height = static_cast<int>(kTopMs * kPixelsPerMs) * scale;
    if (drawableWidth < width + 2 * kMargin || drawableHeight < height + 2 * kMargin) return;

    GLfloat clear[4];
    GLint box[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clears obey the colour mask and the scissor test: a closed channel would keep its old value,
    // and without the test the first Fill would wipe the whole frame.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);

    const int x0 = kMargin, y0 = kMargin;
    Fill(x0, y0, width, height, {0.05f, 0.05f, 0.08f});
    for (size_t i = 0; i < FrameStats::kRecent && i < stats.count(); ++i) {
        const double ms = stats.Recent(i) * 1000;
        const int bar = static_cast<int>(std::min<double>(ms, kTopMs) * kPixelsPerMs) * scale;
        // Bars run from right to left with the newest at the right edge: at scale 1, i = 0 lands
        // at 8 + 360 - 2 = 366 and i = 179 at 8.
        const int x = x0 + width - static_cast<int>(i + 1) * kBarWidth * scale;
        Fill(x, y0, kBarWidth * scale, std::max(bar, scale), ColourOf(ms));
    }
    for (const double markMs : {1000.0 / 60, FrameStats::kSlowSeconds * 1000}) {
        const int y = y0 + static_cast<int>(markMs * kPixelsPerMs) * scale;
        Fill(x0, y, width, scale, {0.8f, 0.8f, 0.85f});
    }

    glScissor(box[0], box[1], box[2], box[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

}  // namespace tv
