/*
 * Joins the score table in the save file to the panel that shows it, making each at first need.
 * Submit and Best both reach the file through Table, and ShowBoard reads Best anew each time
 * before it hands the entries to the panel.
 */
#include "game/platform/LeaderboardService.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/StoreSystem.h"
#include "game/platform/LeaderboardPanel.h"

namespace game {

TV_COMPONENT(LeaderboardService) {
    t.Method("Submit", &LeaderboardService::Submit);
    t.Method("ShowBoard", &LeaderboardService::ShowBoard);
}

LeaderboardTable* LeaderboardService::Table() {
    if (table_) return table_.get();
    auto* store = world().GetSystem<tv::StoreSystem>();
    if (!store) {
        // Nothing is remembered on this path, so each later call looks for the store again.
        tv::Log::ErrorOnce("LeaderboardService:store",
                           "[LeaderboardService] no save file: scores are not kept");
        return nullptr;
    }
    table_ = std::make_unique<LeaderboardTable>(store->database());
    return table_.get();
}

void LeaderboardService::Submit(int score) {
    if (LeaderboardTable* table = Table()) table->Submit(score, world().clock().NowMicros());
}

std::vector<LeaderboardEntry> LeaderboardService::Best() {
    LeaderboardTable* table = Table();
    // Without a table the result is an empty list, which the panel shows as its "No scores yet"
    // line.
    return table ? table->Best() : std::vector<LeaderboardEntry>{};
}

LeaderboardPanel* LeaderboardService::panel() const {
    return panel_.Get();
}

void LeaderboardService::ShowBoard() {
    if (!panel_) {
        tv::Object& o = world().CreateObject("LeaderboardPanel", &transform());
        panel_ = o.AddComponent<LeaderboardPanel>();
    }
    panel_->Show(Best());
}

}  // namespace game
