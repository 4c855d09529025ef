#include "engine/render/SpriteLibrary.h"

#include <stb_image.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"

namespace tv {

namespace {

constexpr int kShapeSize = 128;

GLuint Upload(const uint8_t* rgba, int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GlMemory::Texture(t, width, height, GL_RGBA8);
    // Sprites are drawn near their own size: bilinear is enough, and half the price of
    // mipmaps on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A right-pointing arrow: a shaft on the left, a head reaching the right edge. Distances to
// the edges of each piece; outside the head the largest of its three edge distances is close
// enough to the true distance for the pixel of smoothing it feeds.
template <class Edge>
float ArrowCoverage(float x, float y, const Edge& edge) {
    const float shaftX = std::max(std::abs(x + 0.45f) - 0.55f, 0.0f);
    const float shaftY = std::max(std::abs(y) - 0.3f, 0.0f);
    const float shaft = edge(std::sqrt(shaftX * shaftX + shaftY * shaftY));
    // The head's slanted edges run from (0, +-1) to (1, 0): x + |y| = 1.
    constexpr float kSlant = 0.70710678f;
    const float head = edge(std::max((x + std::abs(y) - 1) * kSlant, -x));
    return std::max(shaft, head);
}

// Coverage of the arrow at a point of the unit square (centre 0, edges at +-1), smoothed over
// about a texel at the edge. The round shapes are worked out by the interface's shader.
float Coverage(float x, float y) {
    const float pixel = 2.0f / kShapeSize;
    auto edge = [pixel](float distanceOutside) {
        return std::clamp(0.5f - distanceOutside / pixel, 0.0f, 1.0f);
    };
    return ArrowCoverage(x, y, edge);
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

SpriteLibrary::~SpriteLibrary() {
    Destroy();
}

void SpriteLibrary::Destroy() {
    for (auto& [name, texture] : textures_)
        if (texture) {
            GlMemory::Forget(GlMemory::Kind::Texture, texture);
            glDeleteTextures(1, &texture);
        }
    textures_.clear();
}

std::filesystem::path SpriteLibrary::FileOf(const std::string& name) const {
    return folder_ / (name + ".png");
}

unsigned SpriteLibrary::Find(const std::string& name, bool& firstMiss) {
    firstMiss = false;
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    unsigned t = Load(name);
    if (!t) t = Made(name);
    textures_.emplace(name, t);
    firstMiss = t == 0;
    return t;
}

unsigned SpriteLibrary::Load(const std::string& name) const {
    if (folder_.empty()) return 0;
    std::error_code ec;
    const std::filesystem::path file = FileOf(name);
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) return 0;
    // Image files run top to bottom; turn them over so that y counts up, as the interface does.
    const size_t row = static_cast<size_t>(w) * 4;
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + static_cast<size_t>(top) * row,
                         pixels + static_cast<size_t>(top + 1) * row,
                         pixels + static_cast<size_t>(bottom) * row);
    const GLuint t = Upload(pixels, w, h);
    stbi_image_free(pixels);
    return t;
}

unsigned SpriteLibrary::Made(const std::string& name) const {
    if (name != "arrow") return 0;
    std::vector<uint8_t> rgba(static_cast<size_t>(kShapeSize * kShapeSize) * 4, 255);
    for (int y = 0; y < kShapeSize; ++y) {
        for (int x = 0; x < kShapeSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kShapeSize * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / kShapeSize * 2 - 1;
            rgba[static_cast<size_t>(y * kShapeSize + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255 * Coverage(u, v)));
        }
    }
    return Upload(rgba.data(), kShapeSize, kShapeSize);
}

}  // namespace tv
