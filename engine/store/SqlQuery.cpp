/*
 * Runs one prepared statement from binding to last row, on a handle borrowed from SqlStatement.
 * The first error sticks: later Bind and Next calls do nothing, so a caller can chain binds and
 * check only the result of Run or failed(). The statement must outlive the query, and two live
 * queries on it would share one cursor and one set of bindings.
 */
#include "engine/store/SqlQuery.h"

#include <sqlite3.h>

#include "engine/store/SqlStatement.h"

namespace tv {

SqlQuery::SqlQuery(SqlStatement& statement) : statement_(statement) {
    if (!statement_.valid()) {
        failed_ = true;
        error_ = "statement not prepared: " + statement_.error();
    }
}

SqlQuery::~SqlQuery() {
    if (!statement_.valid()) return;
    sqlite3_reset(statement_.stmt_);
    sqlite3_clear_bindings(statement_.stmt_);
}

void SqlQuery::Fail(int rc) {
    failed_ = true;
    // The message belongs to the connection's latest call, so Fail has to come straight after the
    // one that failed.
    error_ = statement_.db_ ? sqlite3_errmsg(statement_.db_) : sqlite3_errstr(rc);
}

SqlQuery& SqlQuery::Bind(int index, int64_t value) {
    if (failed_) return *this;
    const int rc = sqlite3_bind_int64(statement_.stmt_, index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

SqlQuery& SqlQuery::Bind(int index, std::string_view text) {
    if (failed_) return *this;
    // A null pointer would bind SQL NULL; an empty string must stay an empty text.
    const char* data = text.data() ? text.data() : "";
    const int rc = sqlite3_bind_text64(statement_.stmt_, index, data, text.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool SqlQuery::Next() {
    if (failed_ || done_) return false;
    const int rc = sqlite3_step(statement_.stmt_);
    if (rc == SQLITE_ROW) return true;
    // Set on errors too: stepping a finished statement again would make SQLite restart it,
    // repeating a write.
    done_ = true;
    if (rc != SQLITE_DONE) Fail(rc);
    return false;
}

bool SqlQuery::Run() {
    while (Next()) {
    }
    return !failed_;
}

bool SqlQuery::IsInteger(int column) const {
    return sqlite3_column_type(statement_.stmt_, column) == SQLITE_INTEGER;
}

bool SqlQuery::IsText(int column) const {
    return sqlite3_column_type(statement_.stmt_, column) == SQLITE_TEXT;
}

int64_t SqlQuery::Int(int column) const {
    return sqlite3_column_int64(statement_.stmt_, column);
}

std::string_view SqlQuery::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.stmt_, column));
    if (!text) return {};
    // Asked after the text, since fetching it may convert the value and change its length.
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement_.stmt_, column))};
}

}  // namespace tv
