/*
 * Keeps int and string settings by key in one SQLite table, through five statements prepared once
 * and reused by every call. The constructor sets up table and statements, and changes to a fresh
 * or in-memory database if that fails. Reads pass each row through Decode, so a malformed row
 * counts as absent. Setters first ask Holds whether the value is already there, and successful
 * writes are reported to StoreCommits. Bad rows and failed reads are logged through the once-only
 * calls; a failed write is logged each time and returns false.
 */
#include "engine/store/PersistentStore.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/store/SqlQuery.h"
#include "engine/store/StoreCommits.h"

namespace tv {

namespace {

// `value` has no declared type, so SQLite stores integers and text as they are bound, which Decode
// relies on to tell them apart. An existing kv table is left as it is, even with other columns;
// preparing the statements then fails.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";

// Reads a stored kind and value from two neighbouring columns. A row this game could not
// have written (an unknown kind, a value of the wrong type, an integer beyond 32 bits: the
// file edited by hand) reads as absent rather than as a made-up value.
bool Decode(const SqlQuery& q, int kindColumn, StoreEntry& out) {
    // The kind is column 0 in find_'s result but column 1 in list_'s, where the key comes first.
    const int valueColumn = kindColumn + 1;
    // A declared INTEGER does not stop SQLite from holding text here, so the type is checked
    // before the number is read.
    if (!q.IsInteger(kindColumn)) return false;
    const int64_t kind = q.Int(kindColumn);
    if (kind == static_cast<int64_t>(StoreKind::Int) && q.IsInteger(valueColumn)) {
        const int64_t v = q.Int(valueColumn);
        // 3000000000 is above the int maximum of 2147483647 and is refused here; the cast below
        // would turn it into another number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out.kind = StoreKind::Int;
        out.intValue = static_cast<int>(v);
        return true;
    }
    if (kind == static_cast<int64_t>(StoreKind::String) && q.IsText(valueColumn)) {
        out.kind = StoreKind::String;
        out.stringValue = q.Text(valueColumn);
        return true;
    }
    return false;
}

void WarnMalformed(const SaveDatabase& db, std::string_view key) {
    const std::string message = fmt::format(
        "Save file {}: key \"{}\" holds a value this game did not write; reading it "
        "as absent",
        db.Describe(), key);
    Log::WarningOnce(message, message);
}

}  // namespace

std::string_view StoreKindName(StoreKind kind) {
    return kind == StoreKind::Int ? "int" : "string";
}

PersistentStore::PersistentStore(SaveDatabase& database) : database_(database) {
    std::string error;
    if (Prepare(error)) return;
    // Prepare can fail halfway, with find_ valid and list_ not. Statements belong to the
    // connection they were prepared on, so they are dropped before the database is replaced.
    Release();
    const int code = database_.lastErrorCode();
    if (!database_.persistent() || SaveDatabase::ProvesUnusableTable(code)) {
        database_.StartOver("its settings table is unusable: " + error);
    } else {
        // A full disk or a lock is no fault of the file: it stays where it is.
        database_.PlayInMemory("its settings table cannot be set up: " + error);
    }
    // The second and last try, on the replacement database. If it fails too, the constructor still
    // finishes, with only the log to tell.
    if (!Prepare(error)) {
        Log::Error("Save database {}: settings table cannot be made ({})", database_.Describe(),
                   error);
    }
}

bool PersistentStore::Prepare(std::string& error) {
    // The table must come first: SQLite compiles a statement against the existing schema and
    // rejects one that names a missing table.
    if (!database_.Exec(kCreateTable, error)) return false;
    const auto prepare = [this, &error](SqlStatement& statement, std::string_view sql) {
        statement = database_.Prepare(sql);
        if (!statement.valid()) error = statement.error();
        return statement.valid();
    };
    // The chain stops at the first statement that fails, so `error` holds that one's message. The
    // replace in set_ overwrites the kind along with the value, so a key can change from int to
    // string.
    return prepare(find_, "SELECT kind, value FROM kv WHERE key = ?1") &&
           prepare(list_, "SELECT key, kind, value FROM kv ORDER BY key") &&
           prepare(set_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)") &&
           prepare(delete_, "DELETE FROM kv WHERE key = ?1") &&
           prepare(deleteAll_, "DELETE FROM kv");
}

void PersistentStore::Release() {
    find_ = SqlStatement();
    list_ = SqlStatement();
    set_ = SqlStatement();
    delete_ = SqlStatement();
    deleteAll_ = SqlStatement();
}

bool PersistentStore::HasKey(std::string_view key) const {
    // True for either kind, but false for a malformed row or a failed read, which Find reports as
    // nothing.
    return Find(key).has_value();
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
    SqlQuery q = find_.Query();
    q.Bind(1, key);
    if (!q.Next()) {
        // Next returns false both for no row and for an error; only the error is logged.
        if (q.failed()) ReadFailed(q, key);
        return defaultValue;
    }
    StoreEntry e;
    if (!Decode(q, 0, e)) {
        WarnMalformed(database_, key);
        return defaultValue;
    }
    // A string under this key gives the default without a warning, since the row itself is well
    // formed.
    return e.kind == StoreKind::Int ? e.intValue : defaultValue;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<StoreEntry> e = Find(key);
    if (!e || e->kind != StoreKind::String) return std::string(defaultValue);
    // The string is a member of the entry, so a plain return would copy it.
    return std::move(e->stringValue);
}

std::optional<StoreEntry> PersistentStore::Find(std::string_view key) const {
    SqlQuery q = find_.Query();
    q.Bind(1, key);
    if (!q.Next()) {
        if (q.failed()) ReadFailed(q, key);
        return std::nullopt;
    }
    StoreEntry e;
    if (!Decode(q, 0, e)) {
        WarnMalformed(database_, key);
        return std::nullopt;
    }
    // find_ does not select the key, so it is filled in from the argument.
    e.key = key;
    return e;
}

std::vector<StoreEntry> PersistentStore::List() const {
    std::vector<StoreEntry> entries;
    SqlQuery q = list_.Query();
    while (q.Next()) {
        StoreEntry e;
        if (!Decode(q, 1, e)) {
            WarnMalformed(database_, q.Text(0));
            continue;
        }
        e.key = q.Text(0);
        entries.push_back(std::move(e));
    }
    // The loop also ends on an error, in which case the entries read so far are still returned.
    if (q.failed()) {
        const std::string message =
            fmt::format("Save file {}: cannot list the keys: {}", database_.Describe(), q.error());
        Log::ErrorOnce(message, message);
    }
    return entries;
}

bool PersistentStore::SetInt(std::string_view key, int value) {
    // Setting 5 where 5 is held skips both the write and the commit report. When Holds cannot read
    // the row it says false, so the write is tried.
    if (!Holds(key, StoreKind::Int, value, {})) {
        SqlQuery q = set_.Query();
        q.Bind(1, key).Bind(2, static_cast<int64_t>(StoreKind::Int)).Bind(3, value);
        if (!Write(q, "set", key)) return false;
    }
    // The value already held is not written again, but the game did set it: traced.
    if (trace_) trace_->Write("store.set", fmt::format("{} int {}", key, value));
    return true;
}

bool PersistentStore::SetString(std::string_view key, std::string_view value) {
    if (!Holds(key, StoreKind::String, 0, value)) {
        SqlQuery q = set_.Query();
        q.Bind(1, key).Bind(2, static_cast<int64_t>(StoreKind::String)).Bind(3, value);
        if (!Write(q, "set", key)) return false;
    }
    if (trace_) trace_->Write("store.set", fmt::format("{} string {}", key, value));
    return true;
}

bool PersistentStore::DeleteKey(std::string_view key) {
    SqlQuery q = delete_.Query();
    q.Bind(1, key);
    // Deleting a key that is not there succeeds in SQLite, so it too is reported as a commit,
    // traced and answered with true.
    if (!Write(q, "delete", key)) return false;
    if (trace_) trace_->Write("store.delete", key);
    return true;
}

bool PersistentStore::DeleteAll() {
    SqlQuery q = deleteAll_.Query();
    if (!q.Run()) {
        Log::Error("Save file {}: cannot delete every key: {}", database_.Describe(), q.error());
        return false;
    }
    StoreCommits::Committed();
    if (trace_) trace_->Write("store.clear");
    return true;
}

bool PersistentStore::Holds(std::string_view key, StoreKind kind, int intValue,
                            std::string_view stringValue) const {
    SqlQuery q = find_.Query();
    q.Bind(1, key);
    StoreEntry e;
    // A malformed row counts as not held, without the warning Find would give, and the setter then
    // replaces it. The kind is compared as well: the string "5" does not match the int 5.
    if (!q.Next() || !Decode(q, 0, e) || e.kind != kind) return false;
    return kind == StoreKind::Int ? e.intValue == intValue : e.stringValue == stringValue;
}

bool PersistentStore::Write(SqlQuery& query, std::string_view what, std::string_view key) {
    if (query.Run()) {
        StoreCommits::Committed();
        return true;
    }
    Log::Error("Save file {}: cannot {} key \"{}\": {}", database_.Describe(), what, key,
               query.error());
    return false;
}

void PersistentStore::ReadFailed(const SqlQuery& query, std::string_view key) const {
    // Reads can come every frame; one line per distinct failure is enough.
    const std::string message = fmt::format("Save file {}: cannot read key \"{}\": {}",
                                            database_.Describe(), key, query.error());
    Log::ErrorOnce(message, message);
}

}  // namespace tv
