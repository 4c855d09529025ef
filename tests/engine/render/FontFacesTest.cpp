#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Utf8.h"

namespace {

namespace fs = std::filesystem;

class FontFaces : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.Open(error)) << error;
    }
    tv::FontLibrary fonts{tv::Renderer::DefaultFonts()};
};

// Bold Hangul, kana and Chinese come from the CJK font's own bold, whose strokes stay apart;
// Latin keeps its thickened regular face.
TEST_F(FontFaces, BoldCjkTextUsesARealBoldFace) {
    struct Case {
        const char* what;
        char32_t codePoint;
        bool realBold;
    };
    const Case cases[] = {
        {"Hangul", U'테', true},
        {"kana", U'ト', true},
        {"Chinese", U'游', true},
        {"Latin", U'T', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int face = fonts.FaceOf(c.codePoint);
        ASSERT_TRUE(fonts.Provides(c.codePoint));
        EXPECT_EQ(fonts.HasRealBold(face), c.realBold);
        TTF_Font* bold = fonts.Get(face, 32, true);
        TTF_Font* regular = fonts.Get(face, 32, false);
        ASSERT_TRUE(bold && regular);
        ASSERT_NE(bold, regular);
        // A real bold is a face of its own; a thickened one is the regular face drawn bold.
        const std::string boldStyle = TTF_FontFaceStyleName(bold);
        const std::string regularStyle = TTF_FontFaceStyleName(regular);
        if (c.realBold) {
            EXPECT_EQ(boldStyle, "Bold");
            EXPECT_EQ(regularStyle, "Regular");
        } else {
            EXPECT_EQ(boldStyle, regularStyle);
        }
        EXPECT_EQ(TTF_GetFontStyle(bold), TTF_STYLE_BOLD);
        EXPECT_EQ(TTF_GetFontStyle(regular), TTF_STYLE_NORMAL);
    }
}

// The fonts are cut down to the game's texts at build time: every character of the content
// (scenes and templates, each language's lines) must still be there, and the cut must be real.
TEST_F(FontFaces, TheCutDownFontsHoldEveryCharacterOfTheGamesTexts) {
    std::set<char32_t> missing;
    size_t seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TORVANE_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        for (size_t i = 0; i < text.size();) {
            const char32_t c = tv::NextCodePoint(text, i);
            if (c < 0x20) continue;
            ++seen;
            if (!fonts.Provides(c)) missing.insert(c);
        }
    }
    EXPECT_GT(seen, 1000u);
    std::string shown;
    for (char32_t c : missing)
        shown += " U+" + std::to_string(static_cast<uint32_t>(c));
    EXPECT_TRUE(missing.empty()) << "missing:" << shown;
    for (const tv::FontLibrary::Face& face : tv::Renderer::DefaultFonts()) {
        EXPECT_LT(fs::file_size(face.file), 1u << 20) << face.file;
        if (!face.bold.empty()) {
            EXPECT_LT(fs::file_size(face.bold), 1u << 20) << face.bold;
        }
    }
}

}  // namespace
