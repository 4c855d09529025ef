#pragma once

#include <string>

namespace game {

// The identifiers the leaderboard service issued for this game. They belong to the build's
// service settings, not to the code, so they are read from there.
struct GPGSIds {
    // The best-scores board (18 letters and digits).
    static const std::string& leaderboard_best_scores();
};

}  // namespace game
