/*
 * Checks where widgets end up, from anchors, pivot, size and scale through the canvas's scaling to
 * screen pixels, and in what order they are listed for drawing. The tests set fields and read
 * canvasRect() or screenRect() straight away, with no frame run in between. Canvas units match
 * pixels on a 1280 by 720 screen; on others scaleFactor() converts between them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using tv::Rect;
using tv::Vec2;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    // The anchors are fractions of the parent, and size is added to the span between them. The
    // pivot is a fraction of the widget itself, and position is its offset from the anchors.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // inside a parent at (100, 100)-(500, 300)
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheRectangleInItsParent) {
    UiFixture f;
    tv::Panel* parent = f.Add<tv::Panel>("Parent", {100, 100}, {400, 200});
    tv::Image* w = f.Add<tv::Image>("W", {0, 0}, {0, 0}, &parent->gameObject());
    const LayoutCase& c = GetParam();
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    w->anchoredPosition = c.position;
    w->size = c.size;
    // In StretchedWithAMargin the anchors span 400 by 200, size takes 20 off each to leave 380 by
    // 180, and centring on (300, 200) gives (110, 110) to (490, 290). In TopRightCornerInwards the
    // anchor is (500, 300), so the pivot, the widget's own top right corner, lands on (490, 290).
    ExpectRect(w->canvasRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout,
                         ::testing::Values(LayoutCase{"CentredOnTheParent",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {40, 20},
                                                      {{280, 190}, {320, 210}}},
                                           LayoutCase{"TopRightCornerInwards",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {40, 20},
                                                      {{450, 270}, {490, 290}}},
                                           LayoutCase{"StretchedFillsTheParent",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {{100, 100}, {500, 300}}},
                                           LayoutCase{"StretchedWithAMargin",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -20},
                                                      {{110, 110}, {490, 290}}},
                                           LayoutCase{"BarAlongTheBottom",
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 5},
                                                      {0, 10},
                                                      {{100, 105}, {500, 115}}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Layout, ScaleShakesTheWidgetAndItsChildrenAboutThePivot) {
    UiFixture f;
    tv::Text* score = f.Add<tv::Text>("ScoreNumber", {0, 0}, {100, 40});
    score->anchorMin = score->anchorMax = {0.5f, 0.5f};
    score->pivot = {0.5f, 0.5f};
    tv::Image* icon = f.Add<tv::Image>("Icon", {0, 0}, {10, 10}, &score->gameObject());
    // Scaled about its middle at (640, 360), the 100 by 40 text becomes 150 by 120. The 10 by 10
    // icon takes on both factors and measures 15 by 30.
    score->transform().SetLocalScale({1.5f, 3, 1});
    ExpectRect(score->canvasRect(), {{565, 300}, {715, 420}});
    // The icon sits at its parent's bottom-left corner and grows with it.
    ExpectRect(icon->canvasRect(), {{565, 300}, {580, 330}});
}

TEST(Layout, MatchHeightScalesTheCanvasOntoWideScreens) {
    UiFixture f;
    // Matching the height gives 1080 / 720 = 1.5, so the canvas keeps its 720 units of height and
    // widens to about 1706.7.
    f.ui.SetScreenSize(2560, 1080);
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1.5f);
    EXPECT_NEAR(f.canvas->size().x, 2560 / 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(f.canvas->size().y, 720);
    // A menu button kept in the bottom-right corner of any screen.
    tv::Button* b = f.AddButton("Menu", {0, 0}, {100, 50});
    tv::Image* g = b->GetComponent<tv::Image>();
    // With anchor and pivot both at (1, 0), a position of (0, 0) means no margin, and the 100 by
    // 50 button covers 150 by 75 pixels from the corner inwards, so its left edge is at 2410.
    g->anchorMin = g->anchorMax = g->pivot = {1, 0};
    ExpectRect(g->screenRect(), {{2410, 0}, {2560, 75}});
    // The point is in screen pixels; in canvas units x 2500 would lie beyond the right edge.
    f.Tap({2500, 40});
    EXPECT_EQ(f.clicks->log, (std::vector<std::string>{"Menu"}));

    // Takes effect on the next read: 2560 / 1280 = 2, which leaves 1080 / 2 = 540 units of height.
    f.canvas->scaleMode = tv::CanvasScaleMode::MatchWidth;
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 2);
    EXPECT_FLOAT_EQ(f.canvas->size().y, 540);
}

TEST(Layout, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    UiFixture f;
    f.ui.SetScreenSize(1920, 1080);
    tv::Panel* group = f.Add<tv::Panel>("Group", {50, 50}, {300, 300});
    // Together with the canvas's 1.5, a unit inside the group covers 3 pixels, so
    // SetScreenPosition has to undo both scales.
    group->transform().SetLocalScale({2, 2, 1});
    tv::Panel* bar = f.Add<tv::Panel>("EnemyBar", {10, 10}, {80, 10}, &group->gameObject());
    // The pivot is the bar's bottom middle, so that point, not a corner or the centre, must land
    // on (960, 600).
    bar->pivot = {0.5f, 0};
    bar->SetScreenPosition({960, 600});
    EXPECT_NEAR(bar->screenPosition().x, 960, 1e-3f);
    EXPECT_NEAR(bar->screenPosition().y, 600, 1e-3f);
}

TEST(Layout, DrawListRunsParentsBeforeChildrenAndSkipsWhatIsHidden) {
    UiFixture f;
    tv::Image* back = f.Add<tv::Image>("Back", {0, 0}, {10, 10});
    f.Add<tv::Text>("Label", {0, 0}, {10, 10}, &back->gameObject());
    tv::Image* hidden = f.Add<tv::Image>("Hidden", {0, 0}, {10, 10});
    f.Add<tv::Image>("Front", {0, 0}, {10, 10});
    hidden->gameObject().SetActive(false);
    // Gives a scale of 2, so Back's 10 by 10 units are listed as 20 by 20 pixels.
    f.ui.SetScreenSize(2560, 1440);
    std::vector<tv::WidgetDraw> draws;
    f.ui.GatherDrawList(draws);
    std::vector<std::string> names;
    for (const tv::WidgetDraw& d : draws)
        names.push_back(d.widget->gameObject().name());
    // Label follows its parent before the next sibling comes, and the inactive Hidden is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Label", "Front"}));
    ExpectRect(draws[0].screenRect, {{0, 0}, {20, 20}});
}

}  // namespace
}  // namespace uitest
