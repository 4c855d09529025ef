#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/SqlStatement.h"

namespace tv {
class SaveDatabase;
}

namespace game {

struct LeaderboardEntry {
    int32_t score = 0;
    // When it was made, on the device's wall clock (microseconds since the Unix epoch).
    int64_t dateMicros = 0;
    bool operator==(const LeaderboardEntry&) const = default;
};

// The local leaderboard's own table in the save file: the best ten scores with their dates.
// It sits beside the settings table but is none of its keys. Each submission is one
// transaction, so a kill at any moment leaves either the old ten or the new ten. A table of
// another shape (an older game's) is dropped and begun again, losing only the board.
class LeaderboardTable {
public:
    static constexpr size_t kKept = 10;

    explicit LeaderboardTable(tv::SaveDatabase& database);
    LeaderboardTable(const LeaderboardTable&) = delete;
    LeaderboardTable& operator=(const LeaderboardTable&) = delete;

    // Keeps the score if it is among the best ten. False, logged, when the file refused it.
    bool Submit(int32_t score, int64_t dateMicros);
    // Best first; of equal scores the earlier comes first.
    std::vector<LeaderboardEntry> Best();
    bool usable() const { return ready_; }

private:
    bool Prepare(std::string& error);
    bool Run(const char* sql, std::string& error);

    tv::SaveDatabase& database_;
    tv::SqlStatement insert_;
    tv::SqlStatement prune_;
    tv::SqlStatement best_;
    bool ready_ = false;
};

}  // namespace game
