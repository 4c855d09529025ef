/*
 * Draws canvas widgets through the real renderer and checks the pixels that come back. A test puts
 * widgets under the fixture's canvas, calls Frame to lay out, draw and read back, and then samples
 * or scans the result. Widgets are placed in reference pixels of a 1280x720 canvas while the
 * window is 640x360, so the expected positions and sizes are halved. Expected colours are worked
 * out here from the widget's colour and the background. The sprite test draws with a second
 * renderer but reads into the same pixel buffer, so the same sampling helpers serve it.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};

class InterfaceRender : public RenderTest {
protected:
    tv::Object* canvas = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        MakeCamera({0, 0, -10}, {0, 0, 0}, kBackground);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<tv::Canvas>();
    }

    // A widget centred at `at` (reference pixels from the canvas centre).
    template <class W>
    W& Widget(const char* name, Vec2 at, Vec2 size, const Color& colour) {
        tv::Object& o = world.CreateObject(name, &canvas->transform());
        W* w = o.AddComponent<W>();
        w->anchoredPosition = at;
        w->size = size;
        w->colour = colour;
        return *w;
    }

    // Pixels inside a screen rectangle that are nearer `colour` than the background.
    int Covered(Vec2 min, Vec2 max, const Rgb& colour) const {
        // A pixel counts when its three channel differences add up to less than 60. Against the
        // red 255, 51, 51 the background 26, 26, 26 is 279 away, so a blended edge pixel counts
        // only when the image covers more than about four fifths of it. The upper bounds are
        // exclusive: a rectangle 200 by 200 visits exactly 40000 pixels.
        int n = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
                const Rgb p = Pixel(static_cast<float>(x), static_cast<float>(y));
                n +=
                    std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) <
                    60;
            }
        return n;
    }
};

// What origin means depends on the method. Horizontal starts at the left for 0 and at the right
// for 1, Vertical starts at the bottom for 0, and Radial360 starts at the bottom for 0 and at the
// top for 2. The direction matters for the radial fills.
struct FillCase {
    const char* name;
    tv::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside;   // a point of the image (0..1, y up) that must be filled
    Vec2 outside;  // and one that must not
};

class Fill : public InterfaceRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, ShowsItsShareOfTheImageScaledFromTheCanvasToTheWindow) {
    const FillCase& c = GetParam();
    auto& image = Widget<tv::Image>("ChargeImage", {0, 0}, {400, 400}, {1, 0.2f, 0.2f, 1});
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    Frame();

    // 1280x720 reference pixels on a 640x360 window: half size, centred.
    const Vec2 min(kWidth / 2.0f - 100, kHeight / 2.0f - 100), max = min + Vec2(200, 200);
    const Rgb red = ToRgb({1, 0.2f, 0.2f});
    // The image covers 200 by 200 window pixels. An amount of 0.3 should fill 12000 of them, and
    // the tolerance of 0.01 allows 400 more or fewer, two columns' worth.
    EXPECT_NEAR(Covered(min, max, red) / 40000.0, c.amount, 0.01);
    // The strips below and above the image must hold no red. A row is left out next to each edge,
    // so rounding there does not fail the test.
    EXPECT_EQ(Covered({0, 0}, {kWidth, min.y - 1}, red), 0);
    EXPECT_EQ(Covered({0, max.y + 1}, {kWidth, kHeight}, red), 0);
    EXPECT_TRUE(Near(Pixel(min.x + 200 * c.inside.x, min.y + 200 * c.inside.y), red, 1));
    EXPECT_TRUE(Near(Pixel(min.x + 200 * c.outside.x, min.y + 200 * c.outside.y),
                     ToRgb({0.1f, 0.1f, 0.1f}), 1));
}

// In RadialMostlyAntiClockwise the sweep leaves the bottom towards the right. The point (0.8, 0.2)
// lies an eighth of a turn along and is filled; (0.1, 0.2) lies about 0.85 of a turn along, past
// 0.6, and is not. RadialFull has no unfilled point in the image, so its (-1, -1) falls outside,
// at (20, -120), which Pixel clamps to the bottom row of the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft",
                 tv::FillMethod::Horizontal,
                 0,
                 true,
                 0.3f,
                 {0.1f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"HorizontalFromTheRight",
                 tv::FillMethod::Horizontal,
                 1,
                 true,
                 0.7f,
                 {0.9f, 0.5f},
                 {0.1f, 0.5f}},
        FillCase{"VerticalFromTheBottom",
                 tv::FillMethod::Vertical,
                 0,
                 true,
                 0.5f,
                 {0.5f, 0.2f},
                 {0.5f, 0.8f}},
        // From the top edge's middle, clockwise on screen: the right half first.
        FillCase{"RadialQuarterFromTheTop",
                 tv::FillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 {0.8f, 0.8f},
                 {0.2f, 0.8f}},
        FillCase{"RadialMostlyAntiClockwise",
                 tv::FillMethod::Radial360,
                 0,
                 false,
                 0.6f,
                 {0.8f, 0.2f},
                 {0.1f, 0.2f}},
        FillCase{"RadialFull", tv::FillMethod::Radial360, 0, true, 1, {0.05f, 0.05f}, {-1, -1}}),
    [](const auto& c) { return std::string(c.param.name); });

struct ShapeCase {
    const char* name;
    const char* sprite;
    Vec2 size;                  // reference pixels: the window shows half
    std::vector<Vec2> covered;  // points of the image (0..1, y up) in its colour
    std::vector<Vec2> clear;    // and points where the background shows
};

class Shape : public InterfaceRender, public ::testing::WithParamInterface<ShapeCase> {};

// The shapes made in code with no image file, stretched over the image as it is laid out.
TEST_P(Shape, CoversItsOutlineAndLeavesTheRestClear) {
    const ShapeCase& c = GetParam();
    const Color colour{0.9f, 0.7f, 0.2f, 1};
    Widget<tv::Image>("Button", {0, 0}, c.size, colour).sprite = c.sprite;
    Frame();

    // Dividing by 4 halves once for the window's scale and once more to go from the centre to the
    // corner. A 400x400 image starts at (220, 80), and its point (0.96, 0.5) is read at x = 220 +
    // 192 = 412.
    const Vec2 min = Vec2(kWidth, kHeight) / 2.0f - c.size / 4.0f;
    auto at = [&](Vec2 p) { return Pixel(min.x + p.x * c.size.x / 2, min.y + p.y * c.size.y / 2); };
    for (const Vec2& p : c.covered)
        EXPECT_TRUE(Near(at(p), ToRgb({colour.r, colour.g, colour.b}), 1))
            << "(" << p.x << ", " << p.y << ")";
    for (const Vec2& p : c.clear)
        EXPECT_TRUE(Near(at(p), ToRgb({kBackground.r, kBackground.g, kBackground.b}), 1))
            << "(" << p.x << ", " << p.y << ")";
}

// The points sit close to the outlines. For the circle, (0.5, 0.04) is 0.46 from the centre and
// inside the radius of 0.5, while (0.04, 0.04) is 0.65 away and clear. For the rounded shape with
// a corner radius of 0.25, (0.1, 0.1) is 0.21 from the corner's own centre and covered, while
// (0.02, 0.02) is 0.33 away and clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shape,
    ::testing::Values(ShapeCase{"Circle",
                                "circle",
                                {400, 400},
                                {{0.5f, 0.5f}, {0.5f, 0.04f}, {0.96f, 0.5f}},
                                {{0.04f, 0.04f}, {0.9f, 0.9f}}},
                      ShapeCase{"RingHasAHole",
                                "ring",
                                {400, 400},
                                {{0.5f, 0.04f}, {0.08f, 0.5f}},
                                {{0.5f, 0.5f}, {0.3f, 0.5f}, {0.04f, 0.96f}}},
                      ShapeCase{"RoundedCornersOfAQuarterSide",
                                "rounded",
                                {400, 400},
                                {{0.5f, 0.5f}, {0.02f, 0.5f}, {0.5f, 0.98f}, {0.1f, 0.1f}},
                                {{0.02f, 0.02f}, {0.98f, 0.98f}}},
                      ShapeCase{"StretchedWithTheImage",
                                "circle",
                                {600, 200},
                                {{0.5f, 0.5f}, {0.03f, 0.5f}, {0.5f, 0.08f}},
                                {{0.1f, 0.15f}, {0.9f, 0.85f}}}),
    [](const auto& c) { return std::string(c.param.name); });

// What a button looks like in each state: the image's colour times the state's tint, blended
// over what is behind it by the alpha (cross-fade included).
TEST_F(InterfaceRender, ButtonLooksBlendTheirTintsAndFades) {
    const Color base{0.2f, 0.8f, 1, 1};
    struct Look {
        const char* name;
        Vec2 at;
        tv::Button* button = nullptr;
    };
    // Centres 300 reference pixels apart leave gaps of 100 between buttons 200 wide. The order
    // matters: the indices below and the list of wanted colours follow it.
    Look looks[] = {{"Normal", {-450, 0}},
                    {"Pressed", {-150, 0}},
                    {"Disabled", {150, 0}},
                    {"FadedHalf", {450, 0}}};
    for (Look& l : looks) {
        auto& image = Widget<tv::Image>(l.name, l.at, {200, 200}, base);
        l.button = image.gameObject().AddComponent<tv::Button>();
    }
    looks[2].button->SetInteractable(false);
    world.Find("FadedHalf")->GetComponent<tv::Image>()->CrossFadeAlpha(0.5f, 0, true);
    // A finger down on the second button (window pixels, y down) and held.
    input.QueuePointer({7, tv::PointerEvent::Phase::Down, {kWidth / 2.0f - 75, kHeight / 2.0f}});
    Frame();
    // Checked before any colour, so that a press that never reached the button is not mistaken for
    // a wrong tint.
    ASSERT_TRUE(looks[1].button->pressed());

    const Vec3 c(base.r, base.g, base.b), bg(kBackground.r, kBackground.g, kBackground.b);
    // The tint's own alpha and the fade multiply. With an opaque white tint and a fade of 0.5, red
    // is halfway between 0.1 and 0.2, so 0.15, stored as 38.
    auto blend = [&](const Color& tint, float alpha) {
        return ToRgb(glm::mix(bg, c * Vec3(tint.r, tint.g, tint.b), tint.a * alpha));
    };
    // The tints are read from a button, not repeated here, so new default colours need no change
    // in this test. The four buttons all keep their defaults, so any one of them will do.
    const tv::Button& b = *looks[0].button;
    const Rgb want[] = {blend(b.normalColour, 1), blend(b.pressedColour, 1),
                        blend(b.disabledColour, 1), blend(b.normalColour, 0.5f)};
    Rgb got[4];
    for (int i = 0; i < 4; ++i) {
        got[i] = Pixel(kWidth / 2.0f + looks[i].at.x / 2, kHeight / 2.0f);
        EXPECT_TRUE(Near(got[i], want[i], 1)) << looks[i].name;
    }
    // The wanted colours come from the button's own tints, so the checks above would still pass if
    // two tints were equal. This one would not.
    EXPECT_NE(got[1], got[2]) << "pressed and disabled must not look alike";
}

struct Language {
    const char* name;
    const char* text;
    const char* other;  // as many characters, none the same
};

class Script : public InterfaceRender, public ::testing::WithParamInterface<Language> {};

// Each language draws its own glyphs: the font has every character, and two different texts
// of the same length draw differently (missing glyphs would all be the same box). The fonts
// hold the characters of the game's own texts, so the words are made of those.
TEST_P(Script, RendersGlyphsNotBoxes) {
    const Language& c = GetParam();
    // Opened from the font files that default options name, as the fixture's renderer is also
    // built without options. Provides therefore answers for the fonts the text below is drawn
    // with.
    tv::FontLibrary font(tv::Renderer::Options{}.fontFiles);
    std::string error;
    ASSERT_TRUE(font.Open(error)) << error;
    for (const char* s : {c.text, c.other}) {
        const std::string_view text(s);
        // NextCodePoint moves i past the character it reads, which may take several bytes, so the
        // loop has no step of its own.
        for (size_t i = 0; i < text.size();) {
            const char32_t cp = tv::NextCodePoint(text, i);
            EXPECT_TRUE(font.Provides(cp))
                << c.name << " U+" << std::hex << static_cast<uint32_t>(cp);
        }
    }
    auto draw = [&](const char* s) {
        auto& t = Widget<tv::Text>("Label", {0, 0}, {1000, 200}, {1, 1, 1, 1});
        t.SetText(s);
        t.fontSize = 96;
        t.alignment = tv::TextAlignment::MiddleCenter;
        Frame();
        // The label goes before the next draw, or the second text would be drawn over the first.
        // Frame has already copied the pixels, so the mask can be made afterwards, but t must not
        // be used from here on.
        world.DestroyNow(&t.gameObject());
        std::vector<bool> mask(pixels.size() / 4);
        // White text on a dark background: red above 128 marks a pixel that is more ink than not.
        for (size_t p = 0; p < mask.size(); ++p)
            mask[p] = pixels[p * 4] > 128;
        return mask;
    };
    const std::vector<bool> a = draw(c.text), b = draw(c.other);
    // Two rows of identical boxes would differ nowhere, so the difference has to exceed a quarter
    // of the first text's ink: with 2000 inked pixels, more than 500. The floor of 1500 rejects a
    // nearly empty picture, whose quarter would be easy to pass.
    const long inked = std::count(a.begin(), a.end(), true);
    size_t differ = 0;
    for (size_t p = 0; p < a.size(); ++p)
        differ += a[p] != b[p];
    EXPECT_GT(inked, 1500) << c.name;
    EXPECT_GT(differ, static_cast<size_t>(inked) / 4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Script,
                         ::testing::Values(Language{"English", "Continue", "Settings"},
                                           Language{"Korean", "이어하기", "돌아가다"},
                                           Language{"Japanese", "つづける", "せってい"},
                                           Language{"Chinese", "继续游戏", "排行榜单"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(InterfaceRender, TextIsLaidOutByTheFontItIsDrawnWith) {
    // The very same object, not an equal one: a line measured by other metrics could get a box
    // that its drawn glyphs do not fit.
    ASSERT_EQ(&ui.textMetrics(), renderer.textMetrics());
    auto& t = Widget<tv::Text>("Score", {0, 0}, {1200, 300}, {1, 1, 1, 1});
    t.SetText("SCORE 1234567\nTorvane");
    t.fontSize = 80;
    t.alignment = tv::TextAlignment::MiddleCenter;
    Frame();
    // One texture for each of the two lines.
    EXPECT_EQ(renderer.stats().textTexturesBuilt, 2);

    // The ink stays inside the first line's laid-out box (half size on this window) and
    // fills it but for the glyphs' side bearings.
    int left = kWidth, right = -1;
    const tv::Rect line = t.LineRect(0);
    // The rows are limited to the line's box but the columns run over the whole window, so ink
    // that sticks out sideways is found too.
    for (int y = static_cast<int>(line.min.y / 2); y < static_cast<int>(line.max.y / 2); ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Pixel(static_cast<float>(x), static_cast<float>(y)).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(left, line.min.x / 2 - 1);
    EXPECT_LE(right, line.max.x / 2 + 1);
    EXPECT_GT(right - left, 0.95 * line.width() / 2);
    Frame();
    EXPECT_EQ(renderer.stats().textTexturesBuilt, 0) << "unchanged text comes from the cache";
    // The last digit alone changes, yet its whole line is built again; the second line keeps its
    // texture.
    t.SetText("SCORE 1234568\nTorvane");
    Frame();
    EXPECT_EQ(renderer.stats().textTexturesBuilt, 1) << "only the changed line is drawn again";
}

// A sprite file: its top row red, its bottom row blue, as an image editor shows it.
TEST_F(InterfaceRender, SpriteFilesAreDrawnTheRightWayUp) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "torvane-sprites";
    std::filesystem::create_directories(folder);
    // Two rows of two RGBA pixels, top row first, so a row is 8 bytes long, the stride given to
    // the writer.
    const uint8_t png[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_NE(stbi_write_png((folder / "flag.png").c_str(), 2, 2, 4, png, 8), 0);
    tv::Renderer::Options options;
    options.spriteFolder = folder;
    // The sprite folder is an option given at construction, so the fixture's renderer cannot be
    // used here.
    tv::Renderer withSprites(options);
    std::string error;
    ASSERT_TRUE(withSprites.Init(kWidth, kHeight, error)) << error;
    Widget<tv::Image>("Flag", {0, 0}, {400, 400}, {1, 1, 1, 1}).sprite = "flag";
    // The step lays out the canvas and also draws with the fixture's renderer. The second renderer
    // must therefore draw and be read back after it.
    world.Step(1.0 / 60);
    withSprites.Render(world);
    withSprites.ReadPixels(pixels);
    // The image reaches 100 pixels up and down from the centre. Reading at 90 stays far from the
    // middle, where the two rows may blend when stretched.
    EXPECT_TRUE(Near(Pixel(kWidth / 2.0f, kHeight / 2.0f + 90), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(Pixel(kWidth / 2.0f, kHeight / 2.0f - 90), {0, 0, 255}, 1));
    std::filesystem::remove_all(folder);
}

TEST_F(InterfaceRender, ScreenshotIsTheFrameShown) {
    // Placed off centre, so a mirrored or upside-down file would not match.
    Widget<tv::Image>("Marker", {-300, 100}, {100, 60}, {1, 0.5f, 0, 1});
    Frame();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "torvane-render-shot.png";
    std::string error;
    ASSERT_TRUE(renderer.SaveScreenshot(file, error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for four channels gives the decoded image the layout of the pixel buffer. The
    // comparison below reads pixels.size() bytes from it, 640 * 360 * 4 = 921600, so width, height
    // and channels all have to agree.
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), png));
    stbi_image_free(png);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace rendertest
