#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class SqlQuery;

// A statement prepared once on the save database and run many times; each run is a
// SqlQuery. Owners keep these as members so the SQL is compiled once, not per call.
class SqlStatement {
public:
    SqlStatement() = default;
    // Compiles the SQL; valid() tells whether it worked and error() why not.
    SqlStatement(sqlite3* db, std::string_view sql);
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    bool valid() const { return stmt_ != nullptr; }
    const std::string& error() const { return error_; }

    // One run: bind, step, read. The statement is reset when the query ends.
    SqlQuery Query();

private:
    friend class SqlQuery;
    void Finalize();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

}  // namespace tv
