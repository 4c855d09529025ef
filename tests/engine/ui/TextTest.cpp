/*
 * Tests text from bytes to placed lines: decoding UTF-8, wrapping into lines, measuring a widget
 * and aligning lines in its rectangle. The wrapping and alignment tests use fixed metrics, so
 * widths can be counted by hand, while the measuring test uses the estimates that serve when no
 * font is set. Lines are byte ranges into the original string, so the expected strings are cut
 * straight from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Every glyph 10 pixels wide whatever the size, lines 20 apart: layouts in round numbers.
class FixedMetrics final : public tv::TextMetrics {
public:
    // Control characters such as a line break take no width.
    float Advance(char32_t c, int, bool) const override { return c < 0x20 ? 0 : 10; }
    float LineHeight(int) const override { return 20; }
};

struct DecodeCase {
    const char* name;
    std::string bytes;
    char32_t codePoint;
    // How far the index must move, in bytes.
    size_t length;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsOneCodePoint) {
    const DecodeCase& c = GetParam();
    size_t i = 0;
    EXPECT_EQ(tv::NextCodePoint(c.bytes, i), c.codePoint);
    EXPECT_EQ(i, c.length);
}

// A malformed sequence gives one replacement character and consumes one byte, so decoding resumes
// at the very next byte: in BrokenSequence the A and B survive. The last three are well-shaped but
// forbidden: an overlong slash, the surrogate U+D800 and U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"Ascii", "A+", U'A', 1},
                      DecodeCase{"TwoBytes", "\xC3\xA9", U'\u00E9', 2},
                      DecodeCase{"Hangul", "\xED\x95\x9C", U'\uD55C', 3},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
                      DecodeCase{"LoneContinuation",
                                 "\x80"
                                 "A",
                                 tv::kReplacementCharacter, 1},
                      DecodeCase{"Truncated", "\xE3\x81", tv::kReplacementCharacter, 1},
                      DecodeCase{"BrokenSequence",
                                 "\xE3"
                                 "AB",
                                 tv::kReplacementCharacter, 1},
                      DecodeCase{"Overlong", "\xC0\xAF", tv::kReplacementCharacter, 1},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", tv::kReplacementCharacter, 1},
                      DecodeCase{"PastTheLastPlane", "\xF4\x90\x80\x80", tv::kReplacementCharacter,
                                 1}),
    [](const auto& c) { return std::string(c.param.name); });

struct WrapCase {
    const char* name;
    std::string text;
    float width;  // 0: no wrapping
    std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksIntoLines) {
    const WrapCase& c = GetParam();
    tv::TextLayout layout;
    // FixedMetrics ignores the size, so 24 has no effect on the widths.
    layout.Build(c.text, 24, false, c.width, FixedMetrics());
    std::vector<std::string> got;
    for (const tv::TextLine& l : layout.lines()) {
        // The end leaves out the spaces dropped at a break, so they must not show up here.
        got.push_back(c.text.substr(l.begin, l.end - l.begin));
        // Inside the width, except that a line takes at least one glyph.
        const float room = c.width > 0 ? std::max(c.width, 10.0f) : 1e9f;
        EXPECT_LE(l.width, room) << got.back();
    }
    EXPECT_EQ(got, c.lines);
}

// At width 75, "aaa bbb" takes 70 and the next word no longer fits. At 35 a long word breaks after
// three glyphs, since a fourth would reach 40. A line break at the very end adds no empty line:
// "two\n" ends with "two".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "Dash (-> & D)", 200, {"Dash (-> & D)"}},
        WrapCase{"NoWrapping", "Combo (A + K + K)", 0, {"Combo (A + K + K)"}},
        WrapCase{"AtTheLastSpaceThatFits", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        WrapCase{"SpacesAtABreakAreDropped", "ab    cd", 30, {"ab", "cd"}},
        WrapCase{"LongWordBrokenWhereItOverflows", "aaaaaaaaaa", 35, {"aaa", "aaa", "aaa", "a"}},
        WrapCase{"NarrowerThanOneGlyph", "abc", 5, {"a", "b", "c"}},
        WrapCase{"LineBreaksKeepEmptyLines", "one\n\ntwo\n", 0, {"one", "", "two"}},
        // Korean breaks at spaces like English; Japanese and Chinese between any two glyphs.
        WrapCase{"HangulAtSpaces",
                 "\xEC\xBD\xA4\xEB\xB3\xB4 \xEA\xB3\xB5\xEA\xB2\xA9",
                 35,
                 {"\xEC\xBD\xA4\xEB\xB3\xB4", "\xEA\xB3\xB5\xEA\xB2\xA9"}},
        // A Korean word never loses its last syllable to the next line ("다." alone).
        WrapCase{"HangulWordsStayWhole", "가나다라 마바사.", 75, {"가나다라", "마바사."}},
        WrapCase{"HangulAfterChineseAtSpaces", "中文 가나다", 45, {"中文", "가나다"}},
        WrapCase{"HangulWordLongerThanTheLine", "가나다라마바", 35, {"가나다", "라마바"}},
        WrapCase{"KanaBetweenGlyphs",
                 "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86",
                 25,
                 {"\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x86"}},
        WrapCase{"LatinRightAfterAnIdeograph",
                 "\xE4\xB8\xAD"
                 "ab",
                 25,
                 {"\xE4\xB8\xAD", "ab"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Text, MeasuresWithoutAFontAndFollowsChangesOfTextAndWidth) {
    UiFixture f;
    tv::Text* tip = f.Add<tv::Text>("Tip", {0, 0}, {1000, 100});
    tip->fontSize = 20;
    tip->SetText("\xEC\xBD\xA4\xEB\xB3\xB4");  // two Hangul syllables: a square em each
    EXPECT_FLOAT_EQ(tip->preferredSize().x, 40);
    EXPECT_FLOAT_EQ(tip->preferredSize().y, 20 * tv::EstimatedTextMetrics::kLineHeight);
    // Latin letters come out narrower than Hangul, spaces narrower still.
    tip->SetText("Combo (A + K + K)");
    const float latin = tip->preferredSize().x;
    // The string has 17 characters. Its width must lie between 17 spaces and 17 wide glyphs at
    // size 20, which holds without fixing the estimate for each letter.
    EXPECT_GT(latin, 17 * 20 * tv::EstimatedTextMetrics::kSpaceAdvance);
    EXPECT_LT(latin, 17 * 20 * tv::EstimatedTextMetrics::kWideAdvance);
    ASSERT_EQ(tip->layout().lines().size(), 1u);
    // The field is written directly, so the next call to layout has to notice the new width and
    // wrap again.
    tip->size.x = latin / 2;
    EXPECT_GT(tip->layout().lines().size(), 1u);
}

struct AlignCase {
    tv::TextAlignment alignment;
    // Given as its lower left and upper right corners, with y growing upwards.
    tv::Rect secondLine;
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, PlacesEachLineInsideTheRectangle) {
    UiFixture f;
    const FixedMetrics metrics;
    // The interface keeps a pointer to metrics, which is destroyed before f, so the pointer is
    // cleared at the end of the test.
    f.ui.SetTextMetrics(&metrics);
    tv::Text* t = f.Add<tv::Text>("Speech", {100, 100}, {200, 100});
    t->SetText("abc\nabcde");
    t->alignment = GetParam().alignment;
    // Lines count from 0, so this is "abcde", 50 wide and 20 high.
    EXPECT_EQ(t->LineRect(1), GetParam().secondLine);
    f.ui.SetTextMetrics(nullptr);
}

// The rectangle runs from (100, 100) to (300, 200) and the two lines are 40 high together.
// Centred, they fill y 130 to 170, so the second takes 130 to 150, and its x runs 25 either side
// of 200. At the lower right it rests on the bottom, from 100 to 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAlign,
    ::testing::Values(AlignCase{tv::TextAlignment::UpperLeft, {{100, 160}, {150, 180}}},
                      AlignCase{tv::TextAlignment::MiddleCenter, {{175, 130}, {225, 150}}},
                      AlignCase{tv::TextAlignment::LowerRight, {{250, 100}, {300, 120}}}));

}  // namespace
}  // namespace uitest
