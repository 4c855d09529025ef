#include "engine/store/SaveDatabase.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/WriteAheadLog.h"

namespace tv {

namespace {

// Long enough to ride out the prefs command writing while the game runs, short enough that
// a stuck lock does not look like a hang.
constexpr int kBusyTimeoutMs = 2000;

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// The file as an SQLite address, so that query options can follow it.
std::string Address(const std::filesystem::path& file, std::string_view options) {
    std::string out = "file:";
    for (const char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || u < 0x21 || u >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    out += '?';
    out += options;
    return out;
}

// Runs a pragma: the SQLite result code, and its first row or the error.
int Pragma(sqlite3* db, std::string_view sql, std::string& firstRow) {
    firstRow.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        firstRow = sqlite3_errmsg(db);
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
    if (rc != SQLITE_DONE) firstRow = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string OpenError(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

SaveDatabase::SaveDatabase(std::filesystem::path file, Access access)
    : file_(std::move(file)), access_(access) {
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

int SaveDatabase::lastErrorCode() const {
    return db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
}

std::string SaveDatabase::CheckIntegrity() {
    if (!db_) return "no database is open";
    std::string row;
    Pragma(db_, "PRAGMA integrity_check", row);
    return row;
}

bool SaveDatabase::ProvesDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SaveDatabase::ProvesUnusableTable(int code) {
    // A plain SQL error on the game's own statements means the table is not the one the
    // game made (a column missing, a view in its place).
    return ProvesDamage(code) || code == SQLITE_ERROR;
}

void SaveDatabase::StartOver(std::string_view reason) {
    Close();
    if (!persistent_) {
        // Already in memory: a fresh memory database is all there is to start over with.
        // What was read from the file proved unusable: the file is left as it is.
        if (copied_) {
            problem_ = reason;
            damaged_ = true;
            copied_ = false;
        }
        OpenInMemory();
        return;
    }
    persistent_ = false;
    Recover(std::string(reason));
}

void SaveDatabase::PlayInMemory(std::string_view reason) {
    Close();
    if (!persistent_) {
        OpenInMemory();
        return;
    }
    persistent_ = false;
    FallBack(std::string(reason));
}

void SaveDatabase::Open() {
    if (file_.empty()) {
        OpenInMemory();
        return;
    }
    if (access_ == Access::Inspect) {
        OpenForInspection();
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
            FallBack(reason);
            return;
    }
}

void SaveDatabase::OpenForInspection() {
    if (!Exists(file_)) {
        OpenInMemory();
        return;
    }
    std::string reason;
    const OpenResult result = ReadCopy(reason);
    if (result == OpenResult::Ok) {
        ReportDamagedLog();
        return;
    }
    problem_ = reason;
    damaged_ = result == OpenResult::Damaged;
    OpenInMemory();
}

SaveDatabase::OpenResult SaveDatabase::TryOpen(std::string& reason) {
    // Something other than a file at the save's place (a folder) holds no save to lose.
    if (Exists(file_) && !IsFile(file_)) {
        reason = "it is not a file";
        return OpenResult::Damaged;
    }
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        reason = OpenError(db_, rc);
        result = ProvesDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    } else {
        result = Configure(reason);
    }
    if (result != OpenResult::Ok) Close();
    // A damaged file goes aside with its log; only a file in use has its log looked at.
    // SQLite has not touched the log yet: it is rewritten from the first commit on.
    if (result == OpenResult::Ok) ReportDamagedLog();
    return result;
}

SaveDatabase::OpenResult SaveDatabase::Configure(std::string& reason) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing a connection deletes its log; should this file turn out damaged, its log must
    // go aside with it untouched, so it is kept until the file has passed its check.
    SetKeepLog(true);
    std::string row;
    const auto failed = [&reason, &row](int rc) {
        reason = row;
        return ProvesDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    // SQLite quietly opens a write-protected file for reading only; every save would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    int rc = Pragma(db_, "PRAGMA quick_check", row);
    if (rc != SQLITE_OK) return failed(rc);
    if (row != "ok") {
        reason = "check failed: " + row;
        return OpenResult::Damaged;
    }
    rc = Pragma(db_, "PRAGMA journal_mode=WAL", row);
    if (rc != SQLITE_OK) return failed(rc);
    if (row != "wal") {
        // Still durable with full syncs on a rollback journal, only slower to write.
        Log::Warning("Save file {} cannot keep a write-ahead log (journal mode {})", file_.string(),
                     row);
    }
    rc = Pragma(db_, "PRAGMA synchronous=FULL", row);
    if (rc != SQLITE_OK) return failed(rc);
    // Every commit is copied into the file at once: a log damaged later holds nothing the
    // file lacks, and the next commit starts the log afresh.
    rc = Pragma(db_, "PRAGMA wal_autocheckpoint=1", row);
    if (rc != SQLITE_OK) return failed(rc);
    SetKeepLog(false);
    return OpenResult::Ok;
}

SaveDatabase::OpenResult SaveDatabase::ReadCopy(std::string& reason) {
    // With no log beside it (or an empty one) the file holds every commit: it is read as it
    // lies, without locks, so that not even a log or lock file is left behind. With a log
    // and its lock file (the game is running, or was killed) SQLite reads the log too,
    // through that lock file. A log without a lock file was left by a game killed as it
    // closed: SQLite would make a lock file to read it, so a private copy is read instead.
    std::error_code ec;
    const uintmax_t logBytes = std::filesystem::file_size(WithSuffix(file_, "-wal"), ec);
    if (ec || logBytes == 0) return ReadFrom(file_, "immutable=1", reason);
    if (Exists(WithSuffix(file_, "-shm"))) return ReadFrom(file_, "mode=ro", reason);
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "torvane-save-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        reason = "no private folder to read its log in";
        return OpenResult::Unavailable;
    }
    const std::filesystem::path copy = std::filesystem::path(pattern) / "save.db";
    std::filesystem::copy_file(file_, copy, ec);
    if (!ec) std::filesystem::copy_file(WithSuffix(file_, "-wal"), WithSuffix(copy, "-wal"), ec);
    OpenResult result = OpenResult::Unavailable;
    if (ec)
        reason = "cannot copy it to read its log: " + ec.message();
    else
        result = ReadFrom(copy, "mode=ro", reason);
    std::filesystem::remove_all(pattern, ec);
    return result;
}

SaveDatabase::OpenResult SaveDatabase::ReadFrom(const std::filesystem::path& file,
                                                std::string_view options, std::string& reason) {
    const std::string address = Address(file, options);
    sqlite3* source = nullptr;
    int rc =
        sqlite3_open_v2(address.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string row;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(source, 1);
        sqlite3_busy_timeout(source, kBusyTimeoutMs);
        rc = Pragma(source, "PRAGMA quick_check", row);
    } else {
        row = OpenError(source, rc);
    }
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        reason = row;
        result = ProvesDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    } else if (row != "ok") {
        reason = "check failed: " + row;
        result = OpenResult::Damaged;
    } else {
        OpenInMemory();
        sqlite3_backup* copy = db_ ? sqlite3_backup_init(db_, "main", source, "main") : nullptr;
        rc = copy ? sqlite3_backup_step(copy, -1) : SQLITE_NOMEM;
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) {
            reason = sqlite3_errstr(rc);
            result = ProvesDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
            Close();
        }
    }
    sqlite3_close_v2(source);
    copied_ = result == OpenResult::Ok;
    return result;
}

void SaveDatabase::ReportDamagedLog() const {
    const WriteAheadLog log = WriteAheadLog::Read(WithSuffix(file_, "-wal"));
    if (!log.damaged()) return;
    Log::Error(
        "Save file {}: its write-ahead log is damaged ({} of its frames cannot be used); the "
        "changes they held are lost unless the file already had them",
        file_.string(),
        log.headerDamaged() ? std::string("all") : std::to_string(log.lostFrames()));
}

void SaveDatabase::SetKeepLog(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    // Closing also copies the log into the file: a file that fails its check must go aside
    // as it was found, not with its log half written into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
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

void SaveDatabase::FallBack(const std::string& reason) {
    problem_ = reason;
    std::string why;
    const OpenResult read = Exists(file_) ? ReadCopy(why) : OpenResult::Unavailable;
    if (read == OpenResult::Ok) {
        Log::Warning(
            "Save file {} cannot be written ({}); playing with the progress it holds, but "
            "progress will not be kept this run",
            file_.string(), reason);
        return;
    }
    if (!why.empty()) problem_ += "; reading it: " + why;
    Log::Error("Save file {} cannot be used now ({}); settings will not be kept this run",
               file_.string(), problem_);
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

}  // namespace tv
