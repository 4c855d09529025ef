/*
 * Keeps one facade object alive across scenes and forwards scores and board requests to the
 * LeaderboardService on the same object. Awake settles which instance stays and then finds or adds
 * that service; until it has run, leaderboard_ is empty and ShowLeaderboard and Submit do nothing.
 */
#include "game/platform/GooglePlayServiceManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/platform/LeaderboardService.h"
#include "game/platform/ServiceSettings.h"

namespace game {

TV_COMPONENT(GooglePlayServiceManager) {
    t.Field("LeaderboardsId", &GooglePlayServiceManager::LeaderboardsId);
    t.Method("SignedIn", &GooglePlayServiceManager::SignedIn);
    t.Method("ShowLeaderboard", &GooglePlayServiceManager::ShowLeaderboard);
    t.Method("Submit", &GooglePlayServiceManager::Submit);
}

void GooglePlayServiceManager::Awake() {
    // A scene loaded later may hold another copy: the first stays, and the copy returns before it
    // can replace Instance or add a leaderboard.
    if (Instance && Instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().DontDestroyOnLoad();
    // The settings of the build are read here, at start, where the run's first scene holds
    // this facade.
    ServiceSettings::Of(world());
    leaderboard_ = GetComponent<LeaderboardService>();
    if (!leaderboard_) leaderboard_ = gameObject().AddComponent<LeaderboardService>();
}

LeaderboardService* GooglePlayServiceManager::leaderboard() const {
    return leaderboard_.Get();
}

void GooglePlayServiceManager::SignedIn() {}

void GooglePlayServiceManager::ShowLeaderboard() {
    if (LeaderboardService* board = leaderboard_.Get()) board->ShowBoard();
}

void GooglePlayServiceManager::Submit(int score) {
    if (LeaderboardService* board = leaderboard_.Get()) board->Submit(score);
}

}  // namespace game
