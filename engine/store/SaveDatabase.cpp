#include "engine/store/SaveDatabase.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace tv {

namespace {

// Long enough to ride out the prefs command writing while the game runs, short enough that
// a stuck lock does not look like a hang.
constexpr int kBusyTimeoutMs = 2000;

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

}  // namespace

SaveDatabase::SaveDatabase(std::filesystem::path file) : file_(std::move(file)) {
    Open();
}

SaveDatabase::~SaveDatabase() {
    Close();
}

std::string SaveDatabase::Describe() const {
    return persistent_ ? file_.string() : std::string("(memory)");
}

SqlStatement SaveDatabase::Prepare(std::string_view sql) {
    return SqlStatement(db_, sql);
}

bool SaveDatabase::Exec(std::string_view sql, std::string& error) {
    if (!db_) {
        error = "no database is open";
        return false;
    }
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

std::string SaveDatabase::CheckIntegrity() {
    if (!db_) return "no database is open";
    std::string row;
    Pragma("PRAGMA integrity_check", row);
    return row;
}

void SaveDatabase::StartOver(std::string_view reason) {
    Close();
    if (!persistent_) {
        // Already in memory: a fresh memory database is all there is to start over with.
        OpenInMemory();
        return;
    }
    persistent_ = false;
    Recover(std::string(reason));
}

void SaveDatabase::Open() {
    if (file_.empty()) {
        OpenInMemory();
        return;
    }
    std::string reason;
    switch (TryOpen(reason)) {
        case OpenResult::Ok:
            persistent_ = true;
            return;
        case OpenResult::Damaged:
            Recover(reason);
            return;
        case OpenResult::Unavailable:
            Log::Error("Save file {} cannot be used now ({}); settings will not be kept this run",
                       file_.string(), reason);
            OpenInMemory();
            return;
    }
}

SaveDatabase::OpenResult SaveDatabase::TryOpen(std::string& reason) {
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        result = OpenResult::Damaged;
    } else {
        result = Configure(reason);
    }
    if (result != OpenResult::Ok) Close();
    return result;
}

SaveDatabase::OpenResult SaveDatabase::Configure(std::string& reason) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing a connection deletes its log; should this file turn out damaged, its log must
    // go aside with it untouched, so it is kept until the file has passed its check.
    SetKeepLog(true);
    // Another program holding the file, or the machine out of memory or disk, is no fault of
    // the file: it must not be moved aside for that.
    std::string row;
    const auto classify = [&reason, &row](int rc) {
        reason = row;
        switch (rc & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_NOMEM:
            case SQLITE_FULL:
            case SQLITE_INTERRUPT:
                return OpenResult::Unavailable;
            default:
                return OpenResult::Damaged;
        }
    };
    // SQLite quietly opens a write-protected file for reading only; every save would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Damaged;
    }
    int rc = Pragma("PRAGMA quick_check", row);
    if (rc != SQLITE_OK) return classify(rc);
    if (row != "ok") {
        reason = "check failed: " + row;
        return OpenResult::Damaged;
    }
    rc = Pragma("PRAGMA journal_mode=WAL", row);
    if (rc != SQLITE_OK) return classify(rc);
    if (row != "wal") {
        // Still durable with full syncs on a rollback journal, only slower to write.
        Log::Warning("Save file {} cannot keep a write-ahead log (journal mode {})", file_.string(),
                     row);
    }
    rc = Pragma("PRAGMA synchronous=FULL", row);
    if (rc != SQLITE_OK) return classify(rc);
    SetKeepLog(false);
    return OpenResult::Ok;
}

void SaveDatabase::SetKeepLog(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

void SaveDatabase::Recover(const std::string& reason) {
    if (!Exists(file_)) {
        Log::Error("Save file {} cannot be created ({}); settings will not be kept this run",
                   file_.string(), reason);
        OpenInMemory();
        return;
    }
    std::filesystem::path aside;
    std::string error;
    if (!MoveAside(aside, error)) {
        Log::Error(
            "Save file {} could not be used ({}) nor moved aside ({}); settings will not be kept "
            "this run",
            file_.string(), reason, error);
        OpenInMemory();
        return;
    }
    movedAside_ = aside;
    Log::Error("Save file {} could not be used ({}); moved it to {} and started a fresh one",
               file_.string(), reason, aside.string());
    std::string again;
    if (TryOpen(again) == OpenResult::Ok) {
        persistent_ = true;
        return;
    }
    Log::Error("Fresh save file {} cannot be made either ({}); settings will not be kept this run",
               file_.string(), again);
    OpenInMemory();
}

bool SaveDatabase::MoveAside(std::filesystem::path& aside, std::string& error) {
    for (int n = 1;; ++n) {
        aside = WithSuffix(file_, ".corrupt-" + std::to_string(n));
        if (!Exists(aside) && !Exists(WithSuffix(aside, "-wal"))) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The log goes with its file (SQLite pairs "<name>-wal" with "<name>"): left behind, it
    // could be replayed into the fresh file.
    const std::filesystem::path wal = WithSuffix(file_, "-wal");
    if (Exists(wal)) {
        const bool empty = std::filesystem::file_size(wal, ec) == 0 && !ec;
        if (!empty) std::filesystem::rename(wal, WithSuffix(aside, "-wal"), ec);
        if (empty || ec) std::filesystem::remove(wal, ec);
    }
    std::filesystem::remove(WithSuffix(file_, "-shm"), ec);
    return true;
}

void SaveDatabase::OpenInMemory() {
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        Log::Error("Save database in memory cannot be opened either; nothing will be kept");
        Close();
    }
}

void SaveDatabase::Close() {
    // close_v2 waits for statements an owner still holds instead of failing.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SaveDatabase::Pragma(std::string_view sql, std::string& firstRow) {
    firstRow.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        firstRow = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!first) continue;
        first = false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (text) firstRow = text;
    }
    if (rc != SQLITE_DONE) firstRow = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace tv
