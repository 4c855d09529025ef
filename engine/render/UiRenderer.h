#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"

namespace tv {

class ComponentType;
class FontLibrary;
class Image;
class SpriteLibrary;
class Text;
class TextTextureCache;
class World;
struct RenderStats;

// Draws the interface over the 3D view, widget by widget in the interface's own order, at the
// screen size UiSystem lays it out for (the canvas's reference resolution scaled to the
// drawable). Images are their fill shape, tinted by the effective colour (pressed and disabled
// looks, cross-fades included); texts are their laid-out lines, rasterised once by the cache.
// All of a frame's triangles go up in one buffer and are drawn in runs of one look.
class UiRenderer {
public:
    UiRenderer(const FontLibrary* fonts, SpriteLibrary& sprites, TextTextureCache* texts);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    bool Init(std::string& error);
    void Destroy();

    void Draw(const World& world, int width, int height, RenderStats& stats);

private:
    struct Vertex {
        float x, y;
        float u, v;
        float r, g, b, a;
    };
    // How a run's pixels get their colour: the widget's alone, from a texture (sprite files,
    // text lines), or from one of the shapes the shader draws.
    enum class Look { Plain, Texture, Circle, Ring, Rounded };
    static constexpr size_t kLookCount = 5;
    struct Paint {
        Look look;
        unsigned texture;  // with Look::Texture
    };
    struct Run {
        Paint paint;
        size_t first;
        size_t count;
    };
    enum class Kind { Other, Image, Text };

    Kind KindOf(const Widget& w);
    void AddImage(const Image& image, const WidgetDraw& draw);
    void AddText(const Text& text, const WidgetDraw& draw, RenderStats& stats);
    void Use(Paint paint);
    void Add(Vec2 position, Vec2 uv, const Color& c);
    Paint PaintOf(const Image& image);

    const FontLibrary* fonts_;
    SpriteLibrary& sprites_;
    TextTextureCache* texts_;
    std::array<ShaderProgram, kLookCount> programs_;
    std::array<int, kLookCount> screen_{};
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    size_t capacity_ = 0;

    std::vector<WidgetDraw> draws_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<std::pair<const ComponentType*, Kind>> kinds_;
};

}  // namespace tv
