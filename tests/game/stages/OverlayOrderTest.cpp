// The stage's popups and panels against the zombies' floating bars, which are put under the
// stage's canvas as the zombies come, after everything the scene placed there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/characters/PlayerUI.h"
#include "game/stage/SpawnPosition.h"
#include "tests/game/stages/StagesFixture.h"

namespace stages {
namespace {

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
    tv::Object* zombie = world.Instantiate(spawners.front()->EnemyModel.front());
    ASSERT_NE(zombie, nullptr);
    game::PlayerUI* bar = zombie->GetComponent<game::CharacterControl>()->EnegyUI.Get();
    ASSERT_NE(bar, nullptr);
    bar->Show(true);

    for (const char* overlay : {"GameOver", "PopupPause", "PopupFullVersion", "StageClear"}) {
        SCOPED_TRACE(overlay);
        tv::Object* panel = Object(std::string("Stage/Canvas/") + overlay);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frames(1);
        const auto barDrawn = DrawnSpan(bar->gameObject());
        const auto panelDrawn = DrawnSpan(*panel);
        ASSERT_GE(barDrawn.first, 0);
        ASSERT_GE(panelDrawn.first, 0);
        EXPECT_GT(panelDrawn.first, barDrawn.second);
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace stages
