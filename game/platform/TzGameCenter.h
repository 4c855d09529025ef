#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The leaderboard facade of the other mobile platform. It lives for the whole run and does
// nothing: no leaderboard stands behind it on a desktop.
class TzGameCenter : public tv::Component {
public:
    static inline tv::Ref<TzGameCenter> Instance;

    std::string leaderboardId;

    void Awake() override;

    void Auth();
    void ShowGameCenter();
    void Post(int score);
};

}  // namespace game
