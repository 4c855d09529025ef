#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LeaderboardService;

// The leaderboard facade the game talks to: the score hands it the run's total and the
// menu asks it to show the board. It lives for the whole run. Its own methods do nothing;
// the local leaderboard attached to its object keeps and shows the scores.
class GooglePlayServiceManager : public tv::Component {
public:
    static inline tv::Ref<GooglePlayServiceManager> Instance;

    std::string LeaderboardsId = "YOUR_LeaderboardsId_HERE";

    void Awake() override;

    void SignedIn();
    void ShowLeaderboard();
    void Submit(int score);

    // The local leaderboard behind it.
    LeaderboardService* leaderboard() const;

private:
    tv::Ref<LeaderboardService> leaderboard_;
};

}  // namespace game
