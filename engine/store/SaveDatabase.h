#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/SqlStatement.h"

struct sqlite3;

namespace tv {

// The game's save file: one SQLite database that the settings table (and later the
// leaderboard) share. Opened in write-ahead-log mode with full syncs, so a write that has
// returned survives the process being killed, and the log is copied into the file after
// every commit, so a damaged log can cost no more than the commit being written.
//
// Only a file SQLite proves damaged (not a database, malformed, failing its check) is moved
// aside to "<file>.corrupt-N" and a fresh one begun: a player loses settings, never the game.
// A file that cannot be opened for want of space, permission or a lock, or that is
// read-only, is never moved: the game reads what it holds into a database in memory and
// plays on that, saying once that progress will not be kept. When it cannot even be read,
// the memory database starts empty.
class SaveDatabase {
public:
    enum class Access {
        Play,     // the game's own use: made when missing, written to
        Inspect,  // read into memory; nothing on disk is ever made, changed or moved
    };

    // An empty path asks for a database in memory (nothing kept).
    explicit SaveDatabase(std::filesystem::path file, Access access = Access::Play);
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;
    ~SaveDatabase();

    const std::filesystem::path& file() const { return file_; }
    // Writes reach the file (false when running in memory).
    bool persistent() const { return persistent_; }
    // The memory database holds what was read from the file.
    bool copied() const { return copied_; }
    // Where a damaged file was moved at open, empty if none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // Why the file is not in use (empty when it is, or when an inspected file is missing),
    // and whether that is because SQLite found it damaged.
    const std::string& problem() const { return problem_; }
    bool damaged() const { return damaged_; }
    // The file's name for messages, or "(memory)".
    std::string Describe() const;

    // Prepared once by the owner of a table and kept. Neither of these logs: the owner knows
    // what a failure means for its table (statement.error() says why).
    SqlStatement Prepare(std::string_view sql);
    // Runs SQL that returns no rows (schema). False, with the reason, when it fails.
    bool Exec(std::string_view sql, std::string& error);
    // The SQLite result code (extended) of the last call that failed.
    int lastErrorCode() const;
    // A full integrity check: "ok", or the first problem found.
    std::string CheckIntegrity();

    // Whether an SQLite result code proves the file itself unusable (not a database,
    // malformed), rather than the machine unable to use it now (space, permission, lock).
    static bool ProvesDamage(int code);
    // The same for a failure to set up a table: a table of another shape counts as damage.
    static bool ProvesUnusableTable(int code);

    // Gives up on the current file because its contents are unusable (a table of the wrong
    // shape): moves it aside and starts a fresh one. Statements prepared before this belong
    // to the old file, so owners call it while setting up, before preparing their own.
    void StartOver(std::string_view reason);
    // Gives up on writing the current file for a reason that is no fault of the file (a
    // full disk, a lock): the game plays on in memory with what the file holds. The same
    // rule about prepared statements holds.
    void PlayInMemory(std::string_view reason);

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    void Open();
    void OpenForInspection();
    OpenResult TryOpen(std::string& reason);
    OpenResult Configure(std::string& reason);
    OpenResult ReadCopy(std::string& reason);
    OpenResult ReadFrom(const std::filesystem::path& file, std::string_view options,
                        std::string& reason);
    void ReportDamagedLog() const;
    void SetKeepLog(bool keep);
    void Recover(const std::string& reason);
    void FallBack(const std::string& reason);
    bool MoveAside(std::filesystem::path& aside, std::string& error);
    void OpenInMemory();
    void Close();

    std::filesystem::path file_;
    Access access_;
    std::filesystem::path movedAside_;
    std::string problem_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    bool copied_ = false;
    bool damaged_ = false;
};

}  // namespace tv
