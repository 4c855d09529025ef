#include "engine/store/PersistentStore.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/store/SqlQuery.h"
#include "engine/store/StoreCommits.h"

namespace tv {

namespace {

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";

// Reads a stored kind and value from two neighbouring columns. A row this game could not
// have written (an unknown kind, a value of the wrong type, an integer beyond 32 bits: the
// file edited by hand) reads as absent rather than as a made-up value.
bool Decode(const SqlQuery& q, int kindColumn, StoreEntry& out) {
    const int valueColumn = kindColumn + 1;
    if (!q.IsInteger(kindColumn)) return false;
    const int64_t kind = q.Int(kindColumn);
    if (kind == static_cast<int64_t>(StoreKind::Int) && q.IsInteger(valueColumn)) {
        const int64_t v = q.Int(valueColumn);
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
    if (!database_.persistent()) {
        Log::Error("Save database {}: settings table cannot be made ({})", database_.Describe(),
                   error);
        return;
    }
    Release();
    database_.StartOver("its settings table is unusable: " + error);
    if (!Prepare(error)) {
        Log::Error("Save database {}: settings table cannot be made ({})", database_.Describe(),
                   error);
    }
}

bool PersistentStore::Prepare(std::string& error) {
    if (!database_.Exec(kCreateTable, error)) return false;
    find_ = database_.Prepare("SELECT kind, value FROM kv WHERE key = ?1");
    list_ = database_.Prepare("SELECT key, kind, value FROM kv ORDER BY key");
    set_ = database_.Prepare("INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)");
    delete_ = database_.Prepare("DELETE FROM kv WHERE key = ?1");
    deleteAll_ = database_.Prepare("DELETE FROM kv");
    for (const SqlStatement* s : {&find_, &list_, &set_, &delete_, &deleteAll_}) {
        if (!s->valid()) {
            error = s->error();
            return false;
        }
    }
    return true;
}

void PersistentStore::Release() {
    find_ = SqlStatement();
    list_ = SqlStatement();
    set_ = SqlStatement();
    delete_ = SqlStatement();
    deleteAll_ = SqlStatement();
}

bool PersistentStore::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
    SqlQuery q = find_.Query();
    q.Bind(1, key);
    if (!q.Next()) {
        if (q.failed()) ReadFailed(q, key);
        return defaultValue;
    }
    StoreEntry e;
    if (!Decode(q, 0, e)) {
        WarnMalformed(database_, key);
        return defaultValue;
    }
    return e.kind == StoreKind::Int ? e.intValue : defaultValue;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<StoreEntry> e = Find(key);
    if (!e || e->kind != StoreKind::String) return std::string(defaultValue);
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
    if (q.failed()) {
        const std::string message =
            fmt::format("Save file {}: cannot list the keys: {}", database_.Describe(), q.error());
        Log::ErrorOnce(message, message);
    }
    return entries;
}

bool PersistentStore::SetInt(std::string_view key, int value) {
    SqlQuery q = set_.Query();
    q.Bind(1, key).Bind(2, static_cast<int64_t>(StoreKind::Int)).Bind(3, value);
    if (!Write(q, "set", key)) return false;
    if (trace_) trace_->Write("store.set", fmt::format("{} int {}", key, value));
    return true;
}

bool PersistentStore::SetString(std::string_view key, std::string_view value) {
    SqlQuery q = set_.Query();
    q.Bind(1, key).Bind(2, static_cast<int64_t>(StoreKind::String)).Bind(3, value);
    if (!Write(q, "set", key)) return false;
    if (trace_) trace_->Write("store.set", fmt::format("{} string {}", key, value));
    return true;
}

bool PersistentStore::DeleteKey(std::string_view key) {
    SqlQuery q = delete_.Query();
    q.Bind(1, key);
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
