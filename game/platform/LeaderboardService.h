#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/LeaderboardTable.h"

namespace game {

class LeaderboardPanel;

// The local leaderboard behind the leaderboard facade: it keeps the best ten scores of this
// device, dated by the wall clock, in the save file, and shows them on a panel over the
// current scene. It lives on the facade's object, so for the whole run.
class LeaderboardService : public tv::Component {
public:
    void Submit(int score);
    // Shows the panel with the board as it is now.
    void ShowBoard();
    std::vector<LeaderboardEntry> Best();
    // The panel, once it has been shown.
    LeaderboardPanel* panel() const;

private:
    // Opened at first use; null (logged once) when the world keeps no save file.
    LeaderboardTable* Table();

    std::unique_ptr<LeaderboardTable> table_;
    tv::Ref<LeaderboardPanel> panel_;
};

}  // namespace game
