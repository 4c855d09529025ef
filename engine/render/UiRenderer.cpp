#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tv {

namespace {

// A widget has one colour, and the screen is flat: the colour needs no interpolation and the
// texture coordinates no perspective, which a software renderer would otherwise work out at
// every pixel. Each look has a program of its own, so that no pixel pays for another's work
// (a software renderer runs both sides of a branch): plain rectangles read no texture, and
// the round shapes made in code are worked out where they are drawn, cheaper than a filtered
// texture lookup.
const char* const kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
noperspective out vec2 vUv;
flat out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours leave premultiplied by their alpha and are laid over what is below with one blend
// for all four channels, the cheapest a software renderer has. The 3D view beneath is opaque,
// so the picture's alpha stays 1 as with the view's own blending.
// The shapes cover the unit square stretched over the widget (centre 0, edges at +-1): the
// circle and the ring touch its sides, the ring's hole reaches 0.76 of the way out, and the
// rounded square's corners are a quarter of its side. Their rims are smoothed over one
// pixel of the screen at any size and stretch.
const char* const kFragmentSource = R"(
noperspective in vec2 vUv;
flat in vec4 vColour;
out vec4 fragColour;
#ifdef TEXTURE
uniform sampler2D uTexture;
#endif
// From the distance outside the rim, in the square's units, to the share of the pixel inside.
float Inside(float outside) {
    return clamp(0.5 - outside / max(fwidth(outside), 1e-6), 0.0, 1.0);
}
void main() {
#if defined(TEXTURE)
    vec4 c = texture(uTexture, vUv) * vColour;
    fragColour = vec4(c.rgb * c.a, c.a);
#elif defined(CIRCLE) || defined(RING) || defined(ROUNDED)
    vec2 p = vUv * 2.0 - 1.0;
#if defined(ROUNDED)
    float cover = Inside(length(max(abs(p) - 0.5, 0.0)) - 0.5);
#else
    float r = length(p);
    float cover = Inside(r - 1.0);
#if defined(RING)
    cover = min(cover, Inside(0.76 - r));
#endif
#endif
    float a = vColour.a * cover;
    fragColour = vec4(vColour.rgb * a, a);
#else
    fragColour = vec4(vColour.rgb * vColour.a, vColour.a);
#endif
}
)";

constexpr const char* kLookDefines[] = {"", "#define TEXTURE\n", "#define CIRCLE\n",
                                        "#define RING\n", "#define ROUNDED\n"};

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

UiRenderer::UiRenderer(const FontLibrary* fonts, SpriteLibrary& sprites, TextTextureCache* texts)
    : fonts_(fonts), sprites_(sprites), texts_(texts) {
    draws_.reserve(512);
    vertices_.reserve(8192);
    runs_.reserve(256);
}

UiRenderer::~UiRenderer() {
    Destroy();
}

bool UiRenderer::Init(std::string& error) {
    for (size_t i = 0; i < kLookCount; ++i) {
        if (!programs_[i].Build("interface", kVertexSource, kFragmentSource, kLookDefines[i],
                                error))
            return false;
        screen_[i] = programs_[i].Location("uScreen");
    }
    ShaderProgram& textured = programs_[static_cast<size_t>(Look::Texture)];
    textured.Use();
    ShaderProgram::Set(textured.Location("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Destroy() {
    for (ShaderProgram& program : programs_)
        program.Destroy();
    GlMemory::Forget(GlMemory::Kind::Buffer, vertexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vertexBuffer_ = vao_ = 0;
    capacity_ = 0;
}

UiRenderer::Kind UiRenderer::KindOf(const Widget& w) {
    const ComponentType* type = w.type();
    for (const auto& [t, kind] : kinds_)
        if (t == type) return kind;
    const Kind kind = dynamic_cast<const Image*>(&w)  ? Kind::Image
                      : dynamic_cast<const Text*>(&w) ? Kind::Text
                                                      : Kind::Other;
    kinds_.emplace_back(type, kind);
    return kind;
}

void UiRenderer::Use(Paint paint) {
    if (runs_.empty() || runs_.back().paint.look != paint.look ||
        runs_.back().paint.texture != paint.texture)
        runs_.push_back({paint, vertices_.size(), 0});
}

void UiRenderer::Add(Vec2 position, Vec2 uv, const Color& c) {
    vertices_.push_back({position.x, position.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    ++runs_.back().count;
}

UiRenderer::Paint UiRenderer::PaintOf(const Image& image) {
    if (image.sprite.empty()) return {Look::Plain, 0};
    bool firstMiss = false;
    if (const unsigned t = sprites_.Find(image.sprite, firstMiss)) return {Look::Texture, t};
    // The shapes the shader draws; a sprite file of the same name comes first.
    static constexpr std::pair<const char*, Look> kShapes[] = {
        {"circle", Look::Circle}, {"ring", Look::Ring}, {"rounded", Look::Rounded}};
    for (const auto& [name, look] : kShapes)
        if (image.sprite == name) return {look, 0};
    if (firstMiss)
        Log::Warning("[Renderer] {}: Image.sprite \"{}\": no file {}; drawn as a plain rectangle",
                     PathOf(image.gameObject()), image.sprite,
                     sprites_.FileOf(image.sprite).string());
    return {Look::Plain, 0};
}

void UiRenderer::AddImage(const Image& image, const WidgetDraw& draw) {
    const FillShape shape = image.fillShape();
    if (shape.empty()) return;
    Use(PaintOf(image));
    const Rect& r = draw.screenRect;
    const Vec2 size = r.size();
    // The shape is a fan about its first point.
    for (int i = 1; i + 1 < shape.count; ++i) {
        for (const int k : {0, i, i + 1}) {
            const Vec2 p = shape.points[static_cast<size_t>(k)];
            Add(r.min + p * size, p, draw.colour);
        }
    }
}

void UiRenderer::AddText(const Text& text, const WidgetDraw& draw, RenderStats& stats) {
    if (!texts_ || !fonts_ || text.text.empty()) return;
    const Canvas* canvas = text.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Rasterised at the canvas's scale; a widget's own scale (a shake) stretches the texture
    // rather than making a new one every frame of it.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    const Vec2 stretch = glm::abs(text.frame().scale);
    const TextLayout& layout = text.layout();
    const float across = 0.5f * static_cast<float>(static_cast<int>(text.alignment) % 3);
    for (size_t i = 0; i < layout.lines().size(); ++i) {
        const TextLine& line = layout.lines()[i];
        const std::string_view bytes =
            std::string_view(text.text).substr(line.begin, line.end - line.begin);
        bool built = false;
        const TextTexture* t = texts_->Get(bytes, pixelSize, text.bold, built);
        if (built) ++stats.textTexturesBuilt;
        if (!t) continue;
        const Rect lr = text.LineRect(i);
        const Rect on{lr.min * scale, lr.max * scale};
        const Vec2 size(static_cast<float>(t->width) * stretch.x,
                        static_cast<float>(t->height) * stretch.y);
        // Whole pixels keep unscaled glyphs crisp.
        const float x = std::round(on.min.x + across * (on.width() - size.x));
        const float y = std::round(on.centre().y - size.y * 0.5f);
        Use({Look::Texture, t->texture});
        // The texture's first row is the top of the line.
        const Vec2 a(x, y), b(x + size.x, y + size.y);
        Add({a.x, a.y}, {0, 1}, draw.colour);
        Add({b.x, a.y}, {1, 1}, draw.colour);
        Add({b.x, b.y}, {1, 0}, draw.colour);
        Add({a.x, a.y}, {0, 1}, draw.colour);
        Add({b.x, b.y}, {1, 0}, draw.colour);
        Add({a.x, b.y}, {0, 0}, draw.colour);
    }
}

void UiRenderer::Draw(const World& world, int width, int height, RenderStats& stats) {
    const UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return;
    ui->GatherDrawList(draws_);
    vertices_.clear();
    runs_.clear();
    for (const WidgetDraw& d : draws_) {
        if (d.colour.a <= 0) continue;
        switch (KindOf(*d.widget)) {
            case Kind::Image:
                AddImage(static_cast<const Image&>(*d.widget), d);
                ++stats.widgets;
                break;
            case Kind::Text:
                AddText(static_cast<const Text&>(*d.widget), d, stats);
                ++stats.widgets;
                break;
            case Kind::Other:
                break;
        }
    }
    if (vertices_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (size_t i = 0; i < kLookCount; ++i) {
        programs_[i].Use();
        ShaderProgram::Set(screen_[i], screen);
    }
    auto current = static_cast<Look>(kLookCount - 1);  // the program in use
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        capacity_ = std::max(bytes * 2, size_t(4096) * sizeof(Vertex));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        GlMemory::Buffer(vertexBuffer_, capacity_);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        if (run.count == 0) continue;
        if (run.paint.look != current) programs_[static_cast<size_t>(run.paint.look)].Use();
        current = run.paint.look;
        if (current == Look::Texture) glBindTexture(GL_TEXTURE_2D, run.paint.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.count / 3);
    }
}

}  // namespace tv
