// The save store's recovery path, given a save.db of any bytes (and a write-ahead log beside
// it): reading it for `prefs list` and `prefs get` changes nothing on disk; the game moves it
// aside only when SQLite itself proves it damaged (or its settings table is not the game's),
// and then plays on a fresh file; a file SQLite can use is never moved; whatever store opened
// keeps what is set in it, and a file the store wrote opens again as it was left.
//
// Input: two bytes (little-endian) give the length of save.db, the bytes after it are its
// log; an input shorter than that header, or a length past its end, is all save.db.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/app/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/PrefsCommand.h"
#include "engine/store/SaveDatabase.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

struct SaveBytes {
    std::string file;
    std::string log;  // empty: no log beside the file
};

SaveBytes Split(const uint8_t* data, size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    if (size < 2) return {std::string(text, size), {}};
    const size_t length = data[0] | (static_cast<size_t>(data[1]) << 8);
    if (length > size - 2) return {std::string(text + 2, size - 2), {}};
    return {std::string(text + 2, length), std::string(text + 2 + length, size - 2 - length)};
}

// One scratch folder for the whole process; its sub-folders are made afresh for every input.
const fs::path& Scratch() {
    static tv::TempFolder folder;
    if (folder.path().empty()) {
        std::string error;
        Require(folder.Create("torvane-fuzz-store-", error), "a scratch folder", error);
        // What the store says goes nowhere: the promises are judged on what it does.
        tv::Log::OpenFile("/dev/null");
    }
    return folder.path();
}

fs::path Fresh(std::string_view name) {
    const fs::path folder = Scratch() / std::string(name);
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    Require(!ec, "a fresh scratch folder", ec.message());
    return folder;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch file is written");
}

fs::path Place(std::string_view name, const SaveBytes& save) {
    const fs::path folder = Fresh(name);
    Write(folder / "save.db", save.file);
    if (!save.log.empty()) Write(folder / "save.db-wal", save.log);
    return folder;
}

// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

enum class Verdict { Intact, Damaged, Unusable };

int Pragma(sqlite3* db, const char* sql, std::string& row) {
    sqlite3_stmt* stmt = nullptr;
    row.clear();
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (row.empty() && text) row = text;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The settings table is missing (it will be made) or has the shape the game reads and writes.
bool TableFits(sqlite3* db) {
    static constexpr const char* kStatements[] = {
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value NOT NULL) WITHOUT ROWID",
        "SELECT key, kind, value FROM kv WHERE key = 'k'",
        "INSERT OR REPLACE INTO kv(key, kind, value) VALUES('k', 0, 0)",
        "DELETE FROM kv",
    };
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool fits = true;
    for (const char* sql : kStatements) {
        std::string row;
        fits = fits && Pragma(db, sql, row) == SQLITE_OK;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fits;
}

// What SQLite itself says of the file, judged on a copy of its own: intact, proved damaged,
// or unusable for a reason that proves nothing about the file.
Verdict Judge(const SaveBytes& save, bool& tableFits) {
    const fs::path file = Place("judge", save) / "save.db";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string row;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = Pragma(db, "PRAGMA quick_check", row);
    }
    Verdict verdict = Verdict::Unusable;
    if (tv::SaveDatabase::ProvesDamage(rc) || (rc == SQLITE_OK && row != "ok"))
        verdict = Verdict::Damaged;
    else if (rc == SQLITE_OK)
        verdict = Verdict::Intact;
    tableFits = verdict == Verdict::Intact && TableFits(db);
    sqlite3_close_v2(db);
    return verdict;
}

// `prefs list` and `prefs get`: nothing on disk changes, and an intact file lists.
int Inspect(const fs::path& folder, Verdict verdict, bool tableFits, std::string& listed) {
    const auto before = Snapshot(folder);
    std::ostringstream out, err;
    const int listCode = tv::PrefsCommand::Run(folder, {"list"}, out, err);
    std::ostringstream got, gotErr;
    const int getCode = tv::PrefsCommand::Run(folder, {"get", "Enegy"}, got, gotErr);
    Require(Snapshot(folder) == before, "prefs list and get change nothing on disk");
    Require(listCode == 0 || listCode == 1, "prefs list exits 0 or 1", err.str());
    Require(getCode == 0 || getCode == 1, "prefs get exits 0 or 1", gotErr.str());
    if (verdict == Verdict::Damaged)
        Require(listCode == 1, "prefs list reports a damaged file", out.str());
    if (verdict == Verdict::Intact && tableFits)
        Require(listCode == 0, "prefs list reads an intact file", err.str());
    listed = out.str();
    return listCode;
}

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (const char c : text)
        n += c == '\n';
    return n;
}

// Whatever opened keeps what is set in it; a file it wrote opens again, unmoved, holding it.
void CheckWrites(const fs::path& file, tv::SaveDatabase& db) {
    {
        tv::PersistentStore store(db);
        Require(store.SetInt("fuzz.probe", 7), "an opened store takes an int");
        Require(store.SetString("fuzz.name", "a\tb"), "an opened store takes a string");
        Require(store.GetInt("fuzz.probe") == 7, "an opened store gives back its int");
        Require(store.GetString("fuzz.name") == "a\tb", "an opened store gives back its string");
    }
    if (!db.persistent()) return;
    tv::SaveDatabase again(file);
    tv::PersistentStore store(again);
    Require(again.persistent() && again.movedAside().empty(),
            "a file the store wrote opens again where it is");
    Require(store.GetInt("fuzz.probe") == 7, "a file the store wrote keeps its int");
}

void Play(const SaveBytes& save, Verdict verdict, bool tableFits, int listCode,
          const std::string& listed) {
    const fs::path folder = Place("play", save);
    const fs::path file = folder / "save.db";
    tv::SaveDatabase db(file);
    size_t entries = 0;
    {
        tv::PersistentStore store(db);
        entries = store.List().size();
    }
    const bool moved = !db.movedAside().empty();
    if (verdict == Verdict::Damaged) {
        Require(moved, "a file SQLite proves damaged is moved aside", db.problem());
        Require(ReadAll(db.movedAside()) == save.file, "the damaged file is moved as it was");
        if (!save.log.empty()) {
            fs::path log = db.movedAside();
            log += "-wal";
            Require(ReadAll(log) == save.log, "its log goes aside with it as it was");
        }
        Require(db.persistent() && entries == 0, "a fresh file is started in its place");
    } else if (verdict == Verdict::Unusable || tableFits) {
        Require(!moved, "a file SQLite can use is never moved aside", db.problem());
        Require(fs::exists(file), "a file SQLite can use stays where it was");
    }
    if (verdict == Verdict::Intact && tableFits && listCode == 0)
        Require(entries == Lines(listed), "prefs list shows what the game reads", listed);
    CheckWrites(file, db);
}

}  // namespace

int Store(const uint8_t* data, size_t size) {
    const SaveBytes save = Split(data, size);
    bool tableFits = false;
    const Verdict verdict = Judge(save, tableFits);
    std::string listed;
    const int listCode = Inspect(Place("inspect", save), verdict, tableFits, listed);
    Play(save, verdict, tableFits, listCode, listed);
    return 0;
}

}  // namespace fuzz
