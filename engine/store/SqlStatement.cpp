/*
 * Owns one compiled SQLite statement: compiles it, hands it over on a move and finalizes it once.
 * A query holds a reference to this object, so it must not be moved or destroyed while one runs.
 */
#include "engine/store/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

#include "engine/store/SqlQuery.h"

namespace tv {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) {
        error_ = "no database is open";
        return;
    }
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    } else if (!stmt_) {
        // Empty or comment-only SQL compiles with SQLITE_OK but yields a null handle.
        error_ = "the text holds no statement";
    }
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      error_(std::move(other.error_)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // Frees the handle held so far, which would leak once overwritten.
        Finalize();
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

SqlStatement::~SqlStatement() {
    Finalize();
}

void SqlStatement::Finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

SqlQuery SqlStatement::Query() {
    // Built in place in the caller, as SqlQuery can be neither copied nor moved.
    return SqlQuery(*this);
}

}  // namespace tv
