#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/SqlStatement.h"

struct sqlite3;

namespace tv {

// The game's save file: one SQLite database that the settings table (and later the
// leaderboard) share. Opened in write-ahead-log mode with full syncs, so a write that has
// returned survives the process being killed, and checked at open. A file that cannot be
// used (not a database, damaged, unreadable) is moved aside to "<file>.corrupt-N" and a
// fresh one begun: a player loses settings, never the game. When not even a fresh file can
// be made, the game runs on a database in memory and says so in the log.
class SaveDatabase {
public:
    // An empty path asks for a database in memory (nothing kept).
    explicit SaveDatabase(std::filesystem::path file);
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;
    ~SaveDatabase();

    const std::filesystem::path& file() const { return file_; }
    // Writes reach the file (false when running in memory).
    bool persistent() const { return persistent_; }
    // Where a damaged file was moved at open, empty if none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // The file's name for messages, or "(memory)".
    std::string Describe() const;

    // Prepared once by the owner of a table and kept. Neither of these logs: the owner knows
    // what a failure means for its table (statement.error() says why).
    SqlStatement Prepare(std::string_view sql);
    // Runs SQL that returns no rows (schema). False, with the reason, when it fails.
    bool Exec(std::string_view sql, std::string& error);
    // A full integrity check: "ok", or the first problem found.
    std::string CheckIntegrity();

    // Gives up on the current file because its contents are unusable (a table of the wrong
    // shape): moves it aside and starts a fresh one. Statements prepared before this belong
    // to the old file, so owners call it while setting up, before preparing their own.
    void StartOver(std::string_view reason);

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    OpenResult Configure(std::string& reason);
    void SetKeepLog(bool keep);
    void Recover(const std::string& reason);
    bool MoveAside(std::filesystem::path& aside, std::string& error);
    void OpenInMemory();
    void Close();
    // Runs a pragma: the SQLite result code, and its first row or the error.
    int Pragma(std::string_view sql, std::string& firstRow);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace tv
