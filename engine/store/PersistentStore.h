#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveDatabase.h"
#include "engine/store/SqlStatement.h"

namespace tv {

class SqlQuery;
class Trace;

// What a key holds. The numbers are stored in the file: never renumber them.
enum class StoreKind { Int = 0, String = 1 };

// "int" or "string", as the prefs command writes them.
std::string_view StoreKindName(StoreKind kind);

struct StoreEntry {
    std::string key;
    StoreKind kind = StoreKind::Int;
    int intValue = 0;
    std::string stringValue;  // for StoreKind::String
};

// The player's settings and progress: 32-bit integers and strings under string keys, in the
// save database's table kv. A key holds one kind at a time; reading it as the other kind
// gives the default, as if it were absent. Each write is its own committed transaction, so
// once a Set or Delete has returned, killing the process cannot lose it. Setting the value a
// key already holds touches nothing on disk (no commit, no sync); it is traced all the same.
// Writes return false (and log the error) when the file refused them.
class PersistentStore {
public:
    explicit PersistentStore(SaveDatabase& database);
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The key's kind and value, if it holds one.
    std::optional<StoreEntry> Find(std::string_view key) const;
    // Every key in key order (bytewise).
    std::vector<StoreEntry> List() const;

    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    // Deleting an absent key is no error.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Where to trace writes ("store.set Enegy int 200"), or nullptr.
    void SetTrace(Trace* trace) { trace_ = trace; }
    SaveDatabase& database() const { return database_; }

private:
    // False, with the reason, when the table is missing or of another shape.
    bool Prepare(std::string& error);
    void Release();
    // The key holds this kind and value already.
    bool Holds(std::string_view key, StoreKind kind, int intValue,
               std::string_view stringValue) const;
    bool Write(SqlQuery& query, std::string_view what, std::string_view key);
    void ReadFailed(const SqlQuery& query, std::string_view key) const;

    SaveDatabase& database_;
    Trace* trace_ = nullptr;
    mutable SqlStatement find_;
    mutable SqlStatement list_;
    SqlStatement set_;
    SqlStatement delete_;
    SqlStatement deleteAll_;
};

}  // namespace tv
