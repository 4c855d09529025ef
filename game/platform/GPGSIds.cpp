/*
 * Reads the leaderboard's identifier from the current service settings at each call.
 */
#include "game/platform/GPGSIds.h"

#include "game/platform/ServiceSettings.h"

namespace game {

const std::string& GPGSIds::leaderboard_best_scores() {
    return ServiceSettings::Current().leaderboardBestScores;
}

}  // namespace game
