#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tv {

namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentSource = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColour;
void main() {
    fragColour = uTextured ? texture(uTexture, vUv) * vColour : vColour;
}
)";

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
    if (!program_.Build("interface", kVertexSource, kFragmentSource, "", error)) return false;
    screen_ = program_.Location("uScreen");
    textured_ = program_.Location("uTextured");
    program_.Use();
    ShaderProgram::Set(program_.Location("uTexture"), 0);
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
    program_.Destroy();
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

void UiRenderer::Use(unsigned texture) {
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, vertices_.size(), 0});
}

void UiRenderer::Add(Vec2 position, Vec2 uv, const Color& c) {
    vertices_.push_back({position.x, position.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    ++runs_.back().count;
}

unsigned UiRenderer::SpriteOf(const Image& image) {
    if (image.sprite.empty()) return sprites_.white();
    bool firstMiss = false;
    if (const unsigned t = sprites_.Find(image.sprite, firstMiss)) return t;
    if (firstMiss)
        Log::Warning("[Renderer] {}: Image.sprite \"{}\": no file {}; drawn as a plain rectangle",
                     PathOf(image.gameObject()), image.sprite,
                     sprites_.FileOf(image.sprite).string());
    return sprites_.white();
}

void UiRenderer::AddImage(const Image& image, const WidgetDraw& draw) {
    const FillShape shape = image.fillShape();
    if (shape.empty()) return;
    Use(SpriteOf(image));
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
        Use(t->texture);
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.Use();
    ShaderProgram::Set(screen_, Vec2(static_cast<float>(width), static_cast<float>(height)));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        capacity_ = std::max(bytes * 2, size_t(4096) * sizeof(Vertex));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        if (run.count == 0) continue;
        // Plain rectangles skip the texture: on a software renderer a lookup per pixel shows.
        ShaderProgram::Set(textured_, run.texture != sprites_.white() ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.count / 3);
    }
}

}  // namespace tv
