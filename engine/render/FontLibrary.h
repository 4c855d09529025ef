#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace tv {

// The game's fonts through SDL2_ttf: a list of faces, each character drawn with the first
// that has it (no single Debian font that is small has good Latin and all of Hangul, kana and
// Chinese). A face with a bold file of its own draws bold text with it; any other face thickens
// its regular strokes, which reads well for Latin but merges the close strokes of Hangul and
// Chinese. Each face is opened once per pixel size and weight it is drawn at. It is also the
// interface's text metrics, so that lines break where the drawn text really ends; advances are
// asked of the font once per character, size and weight.
class FontLibrary final : public TextMetrics {
public:
    struct Face {
        Face(std::filesystem::path regular = {}, std::filesystem::path boldFile = {},
             int faceIndex = 0)
            : file(std::move(regular)), bold(std::move(boldFile)), index(faceIndex) {}
        Face(const char* regular) : file(regular) {}
        std::filesystem::path file;
        std::filesystem::path bold;  // empty: bold is drawn from the regular face
        int index = 0;               // the face within a collection (.ttc), for both files
    };

    explicit FontLibrary(std::vector<Face> faces);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() override;

    // False, with the reason, when no file opens as a font; files that do not open are left
    // out with an error in the log.
    bool Open(std::string& error);
    bool opened() const { return !faces_.empty(); }
    int faceCount() const { return static_cast<int>(faces_.size()); }

    // The face that draws this character: the first that has it, else the first (its box).
    int FaceOf(char32_t codePoint) const;
    // A face at this pixel size (held to 1..512), opened on first use; null when closed.
    TTF_Font* Get(int face, int pixelSize, bool bold) const;
    // Whether some face has a glyph for this character (a missing one draws a box).
    bool Provides(char32_t codePoint) const;
    // Whether bold text of this face comes from a bold font rather than thickened strokes.
    bool HasRealBold(int face) const;

    float Advance(char32_t codePoint, int fontSize, bool bold) const override;
    // Room for the tallest face, so that a line mixing scripts fits.
    float LineHeight(int fontSize) const override;

private:
    std::vector<Face> files_;
    std::vector<Face> faces_;  // the ones that opened
    bool startedTtf_ = false;
    mutable std::unordered_map<uint32_t, TTF_Font*> fonts_;
    mutable std::unordered_map<uint64_t, float> advances_;
    mutable std::unordered_map<char32_t, int> faceOf_;
};

}  // namespace tv
