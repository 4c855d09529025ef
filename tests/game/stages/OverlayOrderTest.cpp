// The stage's popups and panels (the intro's boxes too) against the zombies' floating bars, which
// are put under the stage's canvas as the zombies come, after everything the scene placed there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/characters/PlayerUI.h"
#include "game/stage/SpawnPosition.h"
#include "tests/game/stages/StagesFixture.h"

namespace stages {
namespace {

// Checks what covers what on the stage's canvas by reading the UI system's draw list, where a
// later entry is painted over an earlier one. One test compares the index ranges that DrawnSpan
// finds for a zombie's bar and for each overlay. The other follows the game over frame by frame
// and compares screen rectangles, since there only the entries that come after the words or the
// score can hide them.
class OverlayOrder : public StagesFixture, public ::testing::Test {
protected:
    // The first and last places in the draw list of the widgets under `o` (-1, -1: none drawn).
    std::pair<int, int> DrawnSpan(const tv::Object& o) {
        std::vector<tv::WidgetDraw> list;
        world.GetSystem<tv::UiSystem>()->GatherDrawList(list);
        std::vector<tv::Widget*> widgets;
        o.GetComponentsInChildren(widgets, false);
        std::pair<int, int> span{-1, -1};
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::find(widgets.begin(), widgets.end(), list[i].widget) == widgets.end())
                continue;
            // The first match sets both ends and later ones move only the second, so matches at 4,
            // 5 and 9 give {4, 9}, whatever is drawn between them.
            if (span.first < 0) span.first = static_cast<int>(i);
            span.second = static_cast<int>(i);
        }
        return span;
    }
};

TEST_F(OverlayOrder, EveryPopupAndPanelDrawsWhollyOverAZombiesBar) {
    Open(1);
    Frames(1);
    const std::vector<game::SpawnPosition*> spawners = All<game::SpawnPosition>();
    ASSERT_FALSE(spawners.empty());
    ASSERT_FALSE(spawners.front()->EnemyModel.empty());
    // Made by hand once the scene has run a frame, so its bar joins the canvas after the overlays,
    // which is the order under test.
    tv::Object* zombie = world.Instantiate(spawners.front()->EnemyModel.front());
    ASSERT_NE(zombie, nullptr);
    game::PlayerUI* bar = zombie->GetComponent<game::CharacterControl>()->EnegyUI.Get();
    ASSERT_NE(bar, nullptr);
    bar->Show(true);

    for (const char* overlay : {"GameOver", "PopupPause", "PopupFullVersion", "StageClear",
                                "TextBox", "StageBox", "Hint", "FilmBars"}) {
        SCOPED_TRACE(overlay);
        tv::Object* panel = Object(std::string("Stage/Canvas/") + overlay);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frames(1);
        // Both spans are taken with no frame between them, so their indices can be compared.
        const auto barDrawn = DrawnSpan(bar->gameObject());
        const auto panelDrawn = DrawnSpan(*panel);
        // An undrawn bar would have -1 as its last place, and any drawn panel would then pass the
        // comparison below.
        ASSERT_GE(barDrawn.first, 0);
        ASSERT_GE(panelDrawn.first, 0);
        // With the bar at 10 to 12, a panel starting at 13 passes; one starting at 11 fails, even
        // if it ends above the bar.
        EXPECT_GT(panelDrawn.first, barDrawn.second);
        // Hidden again so that the next overlay is measured without this one.
        panel->SetActive(false);
    }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting there give false.
bool Overlap(const tv::Rect& a, const tv::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The game over asks for the rewarded video at once; the video's card must leave the panel's
// words and the run's score in sight for the two seconds before the menu.
TEST_F(OverlayOrder, TheGameOverAndTheScoreStayInSightBesideTheVideo) {
    Open(1);
    Frames(1);
    Stage().ShowGameOver();
    ASSERT_EQ(TraceMatching("ad-video "), std::vector<std::string>{"ad-video rewardedVideo"});
    const tv::Object* words = Object("Stage/Canvas/GameOver/Label");
    const tv::Object* score = Object("Stage/Canvas/GameUI/ScorePanel/Score");
    ASSERT_TRUE(words && score);
    int framesChecked = 0;
    // The time limit ends the loop short of the two seconds, while the stage's objects held in
    // `words` and `score` are still there.
    while (TraceMatching("scene 01.Menu").empty() && Now() < 1.9) {
        Frames(1);
        const tv::Object* card = world.Find("RewardedVideoCard");
        ASSERT_NE(card, nullptr) << "the video is not on screen";
        std::vector<tv::WidgetDraw> list;
        world.GetSystem<tv::UiSystem>()->GatherDrawList(list);
        std::vector<tv::Widget*> cardWidgets;
        card->GetComponentsInChildren(cardWidgets, false);
        for (const tv::Object* shown : {words, score}) {
            SCOPED_TRACE(shown->name());
            const auto* widget = shown->GetComponent<tv::Widget>();
            const auto at = std::find_if(list.begin(), list.end(), [&](const tv::WidgetDraw& d) {
                return d.widget == widget;
            });
            ASSERT_NE(at, list.end()) << "not drawn";
            for (auto over = at + 1; over != list.end(); ++over) {
                const bool ofCard = std::find(cardWidgets.begin(), cardWidgets.end(),
                                              over->widget) != cardWidgets.end();
                // Other widgets of the stage and fully transparent parts of the card do not count
                // as covering.
                if (!ofCard || over->colour.a <= 0) continue;
                EXPECT_FALSE(Overlap(at->screenRect, over->screenRect))
                    << over->widget->gameObject().name() << " of the card covers it";
            }
        }
        ++framesChecked;
    }
    // At 60 frames a second, 1.9 s gives a little over 110 passes; a loop cut short by an early
    // menu fails here instead of passing on few checks.
    EXPECT_GT(framesChecked, 100);
    EXPECT_TRUE(Shown("Stage/Canvas/GameOver"));
}

}  // namespace
}  // namespace stages
