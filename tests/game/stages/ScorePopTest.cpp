// The score's pop on each gain, as the stage's interface draws it: a swell of the number that
// stays inside its panel and off the caption above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/stages/StagesFixture.h"

namespace stages {
namespace {

class ScorePop : public StagesFixture, public ::testing::Test {
protected:
    tv::Rect Drawn(const tv::Object& o) {
        std::vector<tv::WidgetDraw> list;
        world.GetSystem<tv::UiSystem>()->GatherDrawList(list);
        const auto* widget = o.GetComponent<tv::Widget>();
        for (const tv::WidgetDraw& d : list)
            if (d.widget == widget) return d.screenRect;
        ADD_FAILURE() << o.name() << " is not drawn";
        return {};
    }
};

TEST_F(ScorePop, TheNumberSwellsInsideItsPanelBelowTheCaption) {
    Open(1);
    Frames(1);
    const tv::Object* panel = Object("Stage/Canvas/GameUI/ScorePanel");
    const tv::Object* caption = Object("Stage/Canvas/GameUI/ScorePanel/Caption");
    const tv::Object* number = Object("Stage/Canvas/GameUI/ScorePanel/Score");
    ASSERT_TRUE(panel && caption && number);
    const float restHeight = Drawn(*number).height();
    ASSERT_GT(restHeight, 0);

    game::ScoreManager::Instance->AddScore(10);
    float tallest = 0;
    // The shake's half second and a little more.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        const tv::Rect box = Drawn(*panel);
        const tv::Rect n = Drawn(*number);
        tallest = std::max(tallest, n.height());
        EXPECT_GE(n.min.x, box.min.x) << "frame " << frame;
        EXPECT_LE(n.max.x, box.max.x) << "frame " << frame;
        EXPECT_GE(n.min.y, box.min.y) << "frame " << frame;
        EXPECT_LE(n.max.y, Drawn(*caption).min.y) << "frame " << frame;
    }
    // It still pops, and settles back to its own size.
    EXPECT_GT(tallest, restHeight * 1.1f);
    EXPECT_FLOAT_EQ(Drawn(*number).height(), restHeight);
}

}  // namespace
}  // namespace stages
