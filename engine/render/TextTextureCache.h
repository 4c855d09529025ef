#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace tv {

class FontLibrary;

// One line of text rasterised: white glyphs whose alpha is the coverage, tinted when drawn.
struct TextTexture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
};

// Text lines are rasterised once and kept while they are drawn: a label that does not change
// costs a lookup a frame. Lines not drawn for a while are let go.
class TextTextureCache {
public:
    static constexpr uint64_t kKeepFrames = 300;

    explicit TextTextureCache(const FontLibrary& fonts);
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;
    ~TextTextureCache();

    // The line at this pixel size, rasterised now if it is not kept; `built` tells which.
    // Null for a line that draws nothing (empty, or no font).
    const TextTexture* Get(std::string_view line, int pixelSize, bool bold, bool& built);
    // Counts frames and lets go of lines not drawn within kKeepFrames.
    void EndFrame();
    void Destroy();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        bool bold;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^
                   (static_cast<size_t>(k.pixelSize) * 2654435761u) ^ (k.bold ? 0x9E37u : 0u);
        }
        size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.pixelSize, k.bold});
        }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.pixelSize, k.bold}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.text == y.text && x.pixelSize == y.pixelSize && x.bold == y.bold;
        }
    };
    struct Entry {
        TextTexture texture;
        uint64_t lastUsed = 0;
    };

    struct Run {
        int face;
        size_t begin;
        size_t end;
        SDL_Surface* surface;
    };

    bool Rasterise(std::string_view line, int pixelSize, bool bold, TextTexture& out);
    void Copy(SDL_Surface& run, int left, int top, const TextTexture& line);

    const FontLibrary& fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    uint64_t frame_ = 0;
    std::string line_;               // the line with its terminating zero, for SDL_ttf
    std::vector<uint8_t> coverage_;  // one byte a pixel
    std::vector<uint8_t> texels_;    // the same as RGBA, for the texture
    std::vector<Run> runs_;
};

}  // namespace tv
