/*
 * Keeps one leaderboard object across scene loads: the first to wake claims Instance, and a later
 * copy removes itself.
 */
#include "game/platform/TzGameCenter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace game {

TV_COMPONENT(TzGameCenter) {
    t.Field("leaderboardId", &TzGameCenter::leaderboardId);
    t.Method("Auth", &TzGameCenter::Auth);
    t.Method("ShowGameCenter", &TzGameCenter::ShowGameCenter);
    t.Method("Post", &TzGameCenter::Post);
}

void TzGameCenter::Awake() {
    if (!Instance) {
        Instance = this;
        gameObject().DontDestroyOnLoad();
    } else if (Instance.Get() != this) {
        // Destroys the whole object, so other components on the copy go with it.
        world().Destroy(&gameObject());
    }
}

void TzGameCenter::Auth() {}

void TzGameCenter::ShowGameCenter() {}

void TzGameCenter::Post(int /*score*/) {}

}  // namespace game
