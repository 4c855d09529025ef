/*
 * Stores scores in an SQLite table that is cut back to its best rows after each insert. The
 * constructor makes the table and prepares the statements that insert, prune and read; ready_
 * records whether that worked, and without it Submit and Best return at once. Pruning and reading
 * share one filter, order and limit, so the rows shown are the rows kept.
 */
#include "game/platform/LeaderboardTable.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SaveDatabase.h"
#include "engine/store/SqlQuery.h"
#include "engine/store/StoreCommits.h"

namespace game {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS leaderboard ("
    "id INTEGER PRIMARY KEY, score INTEGER NOT NULL, achieved INTEGER NOT NULL)";
constexpr const char* kDrop = "DROP TABLE IF EXISTS leaderboard";
// The id is left out, so SQLite assigns it.
constexpr const char* kInsert = "INSERT INTO leaderboard (score, achieved) VALUES (?1, ?2)";
// Rows that are not whole numbers (a damaged file) never rank and go at the next prune.
constexpr const char* kRanked =
    "SELECT id, score, achieved FROM leaderboard "
    "WHERE typeof(score) = 'integer' AND typeof(achieved) = 'integer' "
    "ORDER BY score DESC, achieved ASC, id ASC LIMIT ?1";
// Keep the filter and order the same as in kRanked, or a row that should be shown could be
// deleted. The id settles full ties: of eleven rows with equal score and time, the one with the
// highest id goes.
constexpr const char* kPrune =
    "DELETE FROM leaderboard WHERE id NOT IN ("
    "SELECT id FROM leaderboard "
    "WHERE typeof(score) = 'integer' AND typeof(achieved) = 'integer' "
    "ORDER BY score DESC, achieved ASC, id ASC LIMIT ?1)";

}  // namespace

// The database is held by reference and has to outlive this table.
LeaderboardTable::LeaderboardTable(tv::SaveDatabase& database) : database_(database) {
    std::string error;
    if (Prepare(error)) return;
    tv::Log::Error("Leaderboard in save file {} is unusable ({}); starting it again",
                   database_.Describe(), error);
    std::string again;
    if (Run(kDrop, again) && Prepare(again)) return;
    tv::Log::Error("Leaderboard in save file {} cannot be made ({}); scores will not be kept",
                   database_.Describe(), again);
}

bool LeaderboardTable::Run(const char* sql, std::string& error) {
    return database_.Exec(sql, error);
}

bool LeaderboardTable::Prepare(std::string& error) {
    ready_ = false;
    if (!Run(kCreate, error)) return false;
    // CREATE TABLE IF NOT EXISTS accepts an existing table of another shape, so a missing column
    // only shows up here, when a statement that names it is prepared. The constructor then drops
    // the table and tries once more.
    insert_ = database_.Prepare(kInsert);
    prune_ = database_.Prepare(kPrune);
    best_ = database_.Prepare(kRanked);
    for (const tv::SqlStatement* s : {&insert_, &prune_, &best_}) {
        if (!s->valid()) {
            error = s->error();
            return false;
        }
    }
    ready_ = true;
    return true;
}

bool LeaderboardTable::Submit(int32_t score, int64_t dateMicros) {
    if (!ready_) return false;
    std::string error;
    // IMMEDIATE takes the write lock now, so a lock held by another connection is met before
    // anything is inserted.
    if (!Run("BEGIN IMMEDIATE", error)) {
        tv::Log::Error("Leaderboard: score {} not kept ({})", score, error);
        return false;
    }
    bool ok = true;
    {
        // The inner scopes end each query before the next statement, and before COMMIT or
        // ROLLBACK, runs.
        tv::SqlQuery insert = insert_.Query();
        ok = insert.Bind(1, score).Bind(2, dateMicros).Run();
        if (!ok) error = insert.error();
    }
    if (ok) {
        tv::SqlQuery prune = prune_.Query();
        // A score too low for the board is removed again here: with ten rows of 100 or more, a 50
        // goes in as the eleventh and is deleted. Submit still returns true, since the file
        // accepted the work.
        ok = prune.Bind(1, static_cast<int64_t>(kKept)).Run();
        if (!ok) error = prune.error();
    }
    std::string closing;
    if (ok && Run("COMMIT", closing)) {
        tv::StoreCommits::Committed();  // a browser copies the file to lasting storage now
        return true;
    }
    // When the insert and prune succeeded, the reason is COMMIT's message in closing. It is copied
    // before ROLLBACK, which gets the same string for its own error.
    if (error.empty()) error = closing;
    Run("ROLLBACK", closing);
    tv::Log::Error("Leaderboard: score {} not kept ({})", score, error);
    return false;
}

std::vector<LeaderboardEntry> LeaderboardTable::Best() {
    std::vector<LeaderboardEntry> out;
    if (!ready_) return out;
    out.reserve(kKept);
    tv::SqlQuery query = best_.Query();
    query.Bind(1, static_cast<int64_t>(kKept));
    while (query.Next()) {
        // SQLite integers have 64 bits and an entry's score has 32, so a stored 3000000000 is read
        // as 2147483647 and does not wrap round.
        const int64_t score = std::clamp<int64_t>(query.Int(1), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max());
        out.push_back({static_cast<int32_t>(score), query.Int(2)});
    }
    // Rows read before the failure are still returned, so the list may be short.
    if (query.failed()) tv::Log::Error("Leaderboard: cannot be read ({})", query.error());
    return out;
}

}  // namespace game
