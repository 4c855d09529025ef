/*
 * Opens font files through SDL_ttf and answers which face has a character, how wide it is and how
 * tall a line must be. Open has to run before the queries: it starts SDL_ttf and fills faces_,
 * whose positions are the face numbers used everywhere else. Queries reach their fonts through
 * Get, and even the const ones fill caches that last as long as the library.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <algorithm>

#include "engine/core/Log.h"

namespace tv {

namespace {

constexpr int kProbeSize = 24;

// Packs face, size and weight into one number: face 1 at 24 pixels in bold is 65536 + 48 + 1 =
// 65585. The clamp keeps the size clear of the face bits.
uint32_t FontKey(int face, int pixelSize, bool bold) {
    return static_cast<uint32_t>(face) << 16 |
           static_cast<uint32_t>(std::clamp(pixelSize, 1, 512)) << 1 | (bold ? 1u : 0u);
}

bool Probe(const std::filesystem::path& file, int index) {
    TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), kProbeSize, index);
    if (!probe) {
        Log::Error("[Renderer] font {}: {}", file.string(), TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    return true;
}

}  // namespace

FontLibrary::FontLibrary(std::vector<Face> faces) : files_(std::move(faces)) {}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit, which may shut down the library they depend on.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    // SDL_ttf counts its users: this lets go of this library's share alone.
    if (startedTtf_) TTF_Quit();
}

bool FontLibrary::Open(std::string& error) {
    if (!startedTtf_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        startedTtf_ = true;
    }
    for (Face face : files_) {
        if (!Probe(face.file, face.index)) continue;
        // A bold file that fails costs the face its bold alone, while a regular file that fails
        // drops the whole face and moves later ones down a number.
        if (!face.bold.empty() && !Probe(face.bold, face.index)) face.bold.clear();
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) {
        error = "no font file opens";
        return false;
    }
    return true;
}

// The library owns the returned font and closes it in its destructor, so callers must not.
TTF_Font* FontLibrary::Get(int face, int pixelSize, bool bold) const {
    if (face < 0 || face >= faceCount()) return nullptr;
    const uint32_t key = FontKey(face, pixelSize, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The size is read back from the key, already clamped: a request for 600 opens at 512 and
    // shares that entry.
    const int size = static_cast<int>((key >> 1) & 0x7FFF);
    const Face& f = faces_[static_cast<size_t>(face)];
    const bool realBold = bold && !f.bold.empty();
    TTF_Font* font = TTF_OpenFontIndex((realBold ? f.bold : f.file).c_str(), size, f.index);
    if (!font) return nullptr;
    // Light hinting keeps advances in proportion to the size, so lines measured at the
    // canvas's reference size still fit when drawn larger.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_.emplace(key, font);
    return font;
}

int FontLibrary::FaceOf(char32_t codePoint) const {
    if (const auto it = faceOf_.find(codePoint); it != faceOf_.end()) return it->second;
    int face = 0;
    for (int f = 0; f < faceCount(); ++f) {
        TTF_Font* font = Get(f, kProbeSize, false);
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint))) {
            face = f;
            break;
        }
    }
    // The fallback to face 0 is remembered too, so a character that no face has is searched for
    // once.
    faceOf_.emplace(codePoint, face);
    return face;
}

bool FontLibrary::Provides(char32_t codePoint) const {
    TTF_Font* font = Get(FaceOf(codePoint), kProbeSize, false);
    // FaceOf also answers 0 when nothing matches, so the glyph has to be checked again here.
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

bool FontLibrary::HasRealBold(int face) const {
    return face >= 0 && face < faceCount() && !faces_[static_cast<size_t>(face)].bold.empty();
}

float FontLibrary::Advance(char32_t codePoint, int fontSize, bool bold) const {
    // Face 0 is just a filler in the key, since the code point already decides the face.
    const uint64_t key = static_cast<uint64_t>(codePoint) << 32 | FontKey(0, fontSize, bold);
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    int advance = 0;
    TTF_Font* font = Get(FaceOf(codePoint), fontSize, bold);
    if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), nullptr, nullptr, nullptr,
                                    nullptr, &advance) != 0)
        advance = 0;
    const float a = static_cast<float>(advance);
    advances_.emplace(key, a);
    return a;
}

float FontLibrary::LineHeight(int fontSize) const {
    int tallest = 0;
    for (int f = 0; f < faceCount(); ++f)
        if (TTF_Font* font = Get(f, fontSize, false))
            tallest = std::max(tallest, TTF_FontLineSkip(font));
    // With no usable font the line is as tall as the font size, never zero for a positive size.
    return tallest > 0 ? static_cast<float>(tallest) : static_cast<float>(fontSize);
}

}  // namespace tv
