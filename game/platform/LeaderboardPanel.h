#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/LeaderboardTable.h"

namespace tv {
class Text;
}

namespace game {

// The local leaderboard on screen: a panel over the scene with the best ten scores, each
// with its rank and the day it was made, and a button that closes it. While it is open it
// keeps presses from the scene below.
class LeaderboardPanel : public tv::Component {
public:
    static constexpr const char* kCloseButtonName = "LeaderboardClose";

    void Awake() override;
    void Show(const std::vector<LeaderboardEntry>& entries);
    void ClickClose();
    bool open() const;

    // What row i shows: rank, score and date, or empty strings for an unused row.
    std::string RowText(size_t row) const;
    // The day of a wall-clock time as the board shows it, in the device's time zone.
    static std::string FormatDate(int64_t dateMicros);

private:
    struct Row {
        tv::Ref<tv::Text> rank;
        tv::Ref<tv::Text> score;
        tv::Ref<tv::Text> date;
    };

    void Build();

    tv::Ref<tv::Object> canvas_;
    tv::Ref<tv::Text> empty_;
    std::array<Row, LeaderboardTable::kKept> rows_;
};

}  // namespace game
