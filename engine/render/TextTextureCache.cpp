/*
 * Keeps one texture per distinct text line, pixel size and weight, so that a line is rasterised
 * only when it is first asked for. Get looks the line up and stamps it with the current frame; on
 * a miss Rasterise splits it into runs by font face, draws them and merges their coverage through
 * Copy before uploading. EndFrame moves the frame count on and now and then drops lines that have
 * gone unused. The run, coverage and texel buffers are members reused from one line to the next.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "engine/ui/Utf8.h"

namespace tv {

TextTextureCache::TextTextureCache(const FontLibrary& fonts) : fonts_(fonts) {
    entries_.reserve(256);
}

TextTextureCache::~TextTextureCache() {
    Destroy();
}

// Needs the GL context current, and ends the life of every texture that Get has handed out.
void TextTextureCache::Destroy() {
    for (auto& [key, entry] : entries_) {
        GlMemory::Forget(GlMemory::Kind::Texture, entry.texture.texture);
        glDeleteTextures(1, &entry.texture.texture);
    }
    entries_.clear();
}

// The result points into the cache's own entry, so it must not be kept past the EndFrame or
// Destroy that removes it. Null means an empty line or one that gave no pixels.
const TextTexture* TextTextureCache::Get(std::string_view line, int pixelSize, bool bold,
                                         bool& built) {
    built = false;
    if (line.empty()) return nullptr;
    if (auto it = entries_.find(KeyView{line, pixelSize, bold}); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    Entry entry;
    // A failed line is not stored: `built` stays false and the next call tries again.
    if (!Rasterise(line, pixelSize, bold, entry.texture)) return nullptr;
    entry.lastUsed = frame_;
    built = true;
    auto [it, added] = entries_.emplace(Key{std::string(line), pixelSize, bold}, entry);
    return &it->second.texture;
}

// A line is drawn run by run, each run in the face that has its characters, and the runs
// are set side by side on one baseline.
bool TextTextureCache::Rasterise(std::string_view line, int pixelSize, bool bold,
                                 TextTexture& out) {
    runs_.clear();
    for (size_t i = 0; i < line.size();) {
        const size_t begin = i;
        // NextCodePoint moves `i` past the character, so `begin` and `i` bound its bytes. Three
        // characters of 1, 1 and 3 bytes in faces 0, 0 and 1 give the runs [0, 2) and [2, 5).
        const int face = fonts_.FaceOf(NextCodePoint(line, i));
        if (runs_.empty() || runs_.back().face != face)
            runs_.push_back({face, begin, i, nullptr});
        else
            runs_.back().end = i;
    }
    // The first pass draws and measures every run, because the line's width and tallest ascent
    // must be known before any run can be placed. A run that fails keeps a null surface and takes
    // no width.
    int ascent = 0, descent = 0, width = 0;
    for (Run& run : runs_) {
        TTF_Font* font = fonts_.Get(run.face, pixelSize, bold);
        if (!font) continue;
        line_.assign(line.substr(run.begin, run.end - run.begin));
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(font, line_.c_str(), SDL_Color{255, 255, 255, 255});
        if (!drawn) continue;
        // Copy reads the alpha from the top byte of 32-bit pixels, so the format is fixed here.
        run.surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        if (!run.surface) continue;
        ascent = std::max(ascent, TTF_FontAscent(font));
        // SDL_ttf gives the descent as a negative number: -5 counts as 5 rows below the baseline.
        descent = std::max(descent, -TTF_FontDescent(font));
        width += run.surface->w;
    }
    out.width = width;
    out.height = ascent + descent;
    const bool any = width > 0 && out.height > 0;
    if (any) coverage_.assign(static_cast<size_t>(width) * static_cast<size_t>(out.height), 0);
    int pen = 0;
    // Runs even when there is nothing to copy, since the surfaces still have to be freed.
    for (Run& run : runs_) {
        if (!run.surface) continue;
        if (any) {
            // Lowers a run with a smaller ascent onto the common baseline: with a line ascent of
            // 20 and a run ascent of 16 it starts at row 4.
            const int top = ascent - TTF_FontAscent(fonts_.Get(run.face, pixelSize, bold));
            Copy(*run.surface, pen, top, out);
        }
        pen += run.surface->w;
        SDL_FreeSurface(run.surface);
        run.surface = nullptr;
    }
    // Leaves before any texture is made, so a failed line owns no GL object.
    if (!any) return false;

    glGenTextures(1, &out.texture);
    glBindTexture(GL_TEXTURE_2D, out.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // White glyphs with the coverage as alpha: the widget's colour tints them. Four bytes a
    // texel rather than one: a software renderer filters RGBA8 on a faster path than a
    // single channel.
    texels_.assign(coverage_.size() * 4, 255);
    for (size_t i = 0; i < coverage_.size(); ++i)
        texels_[i * 4 + 3] = coverage_[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, out.width, out.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels_.data());
    GlMemory::Texture(out.texture, out.width, out.height, GL_RGBA8);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// The run's coverage (its alpha) into the line's, `left` and `top` pixels in.
void TextTextureCache::Copy(SDL_Surface& run, int left, int top, const TextTexture& line) {
    SDL_LockSurface(&run);
    for (int y = 0; y < run.h; ++y) {
        const int ly = top + y;
        if (ly < 0 || ly >= line.height) continue;
        // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels,
        // not by the width.
        const auto* row =
            static_cast<const uint32_t*>(run.pixels) + static_cast<ptrdiff_t>(y) * (run.pitch / 4);
        uint8_t* to = coverage_.data() + static_cast<size_t>(ly) * static_cast<size_t>(line.width);
        for (int x = 0; x < run.w && left + x < line.width; ++x)
            to[left + x] = std::max(to[left + x], static_cast<uint8_t>(row[x] >> 24));
    }
    SDL_UnlockSurface(&run);
}

// The sweep runs on every 60th frame only, so an unused line can outlast kKeepFrames by up to 60
// frames.
void TextTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            GlMemory::Forget(GlMemory::Kind::Texture, it->second.texture.texture);
            glDeleteTextures(1, &it->second.texture.texture);
            // erase returns the following entry, so only the other branch advances.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tv
