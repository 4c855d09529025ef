#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

class SqlStatement;

// One run of a prepared statement. When it ends the statement is reset and its bindings
// cleared, so a half-read query never keeps a read snapshot of the file open between calls
// (which would hide later writes and stall checkpoints).
class SqlQuery {
public:
    explicit SqlQuery(SqlStatement& statement);
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;
    ~SqlQuery();

    // Parameters count from 1, as in the SQL (?1, ?2...). Text is copied.
    SqlQuery& Bind(int index, int64_t value);
    SqlQuery& Bind(int index, std::string_view text);

    // Steps to the next row: true while one is ready, false at the end or on an error.
    bool Next();
    // Runs a statement that returns no rows: true when it completed.
    bool Run();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    // The current row's columns, counted from 0.
    bool IsInteger(int column) const;
    bool IsText(int column) const;
    int64_t Int(int column) const;
    // Valid until the next step.
    std::string_view Text(int column) const;

private:
    void Fail(int rc);

    SqlStatement& statement_;
    bool failed_ = false;
    bool done_ = false;
    std::string error_;
};

}  // namespace tv
