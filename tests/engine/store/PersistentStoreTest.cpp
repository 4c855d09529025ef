/*
 * Runs the key-value store against a real SQLite save file and checks what a caller gets back,
 * what reaches the disk and what is traced. The usual path is a SaveDatabase opened on a file with
 * a PersistentStore built over it, so the database is declared first and outlives the store. Tests
 * that must prove persistence close both and open the same path again. The last two go through
 * StoreSystem inside a World, once with a usable data folder and once without. Errors and warnings
 * gather in the fixture's errors_ and warnings_, which is why many tests end by counting them.
 */
#include "engine/store/PersistentStore.h"

#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/store/SaveDatabase.h"
#include "engine/store/StoreSystem.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using tv::PersistentStore;
using tv::SaveDatabase;
using tv::StoreKind;

using PersistentStoreTest = StoreTest;

// Keeps the order List gives and does not sort, so a comparison with this result checks the order
// as well as the set of keys.
std::vector<std::string> Keys(const PersistentStore& store) {
    std::vector<std::string> keys;
    for (const tv::StoreEntry& e : store.List())
        keys.push_back(e.key);
    return keys;
}

// The inner scope destroys the store and then the database, so the second half reads what the file
// holds and not what an open handle remembers.
TEST_F(PersistentStoreTest, EachKindRoundTripsAndOutlivesTheProcessHandle) {
    // Zero must not be taken for absent, and both ends of the int range must survive. The key with
    // a quote in it would end the SQL text early if keys were pasted into statements instead of
    // bound.
    const std::vector<std::pair<std::string, int>> ints = {{"Enegy", 200},
                                                           {"zero", 0},
                                                           {"min", INT_MIN},
                                                           {"max", INT_MAX},
                                                           {"'); DROP TABLE kv;--", -1}};
    // The two entries with an embedded NUL give their length, since a string built from a bare
    // literal stops at the first NUL: "before", NUL and "after" make 6 + 1 + 5 = 12, and the key
    // makes 3 + 1 + 3 = 7.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Language", "KR"},
        {"empty", ""},
        {"controls", "tab\there\nnewline"},
        {"wide", "日本語 中文 한국어"},
        {"nul", std::string("before\0after", 12)},
        {std::string("key\0nul", 7), "'; DELETE FROM kv; --"}};
    {
        SaveDatabase db(SaveFile());
        PersistentStore store(db);
        for (const auto& [k, v] : ints)
            ASSERT_TRUE(store.SetInt(k, v)) << k;
        for (const auto& [k, v] : strings)
            ASSERT_TRUE(store.SetString(k, v)) << k;
        // The fallback 7 is none of the stored values, so a read that missed its row would show.
        for (const auto& [k, v] : ints)
            EXPECT_EQ(store.GetInt(k, 7), v) << k;
    }
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    for (const auto& [k, v] : ints) {
        EXPECT_TRUE(store.HasKey(k)) << k;
        EXPECT_EQ(store.GetInt(k, 7), v) << k;
    }
    // With "default" as the fallback, the stored empty string is told apart from a missing key.
    for (const auto& [k, v] : strings)
        EXPECT_EQ(store.GetString(k, "default"), v) << k;
    EXPECT_FALSE(store.HasKey("ClearStage"));
    EXPECT_EQ(store.GetInt("ClearStage", 0), 0);
    EXPECT_EQ(store.GetString("ClearStage", "none"), "none");
    EXPECT_TRUE(errors_.empty());
}

// Another connection's view of the file: the number changes whenever a commit reaches it.
int64_t DataVersion(sqlite3* watcher) {
    // SQLite changes data_version only for commits made by other connections, so the watcher must
    // not be the connection that writes. Finalizing each time leaves no statement open between two
    // readings; -1 stands for a query that gave no row.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &stmt, nullptr);
    const int64_t version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return version;
}

// The cases form a chain: each starts from what the one before left. "other int" leaves 150, so
// "same text as the other kind" replaces the int 150 with the string "150" and must commit,
// because the kind differs though the text matches. Reordering them changes what is expected.
TEST_F(PersistentStoreTest, SettingTheValueAlreadyStoredCommitsNothingButIsStillTraced) {
    struct Case {
        const char* name;
        std::function<bool(PersistentStore&)> set;
        bool commits;
        const char* traced;
    };
    const std::vector<Case> cases = {
        {"same int", [](auto& s) { return s.SetInt("Enegy", 200); }, false, "Enegy int 200"},
        {"same string", [](auto& s) { return s.SetString("Language", "US"); }, false,
         "Language string US"},
        {"other int", [](auto& s) { return s.SetInt("Enegy", 150); }, true, "Enegy int 150"},
        {"other string", [](auto& s) { return s.SetString("Language", "KR"); }, true,
         "Language string KR"},
        {"same text as the other kind", [](auto& s) { return s.SetString("Enegy", "150"); }, true,
         "Enegy string 150"},
        {"back to the int", [](auto& s) { return s.SetInt("Enegy", 150); }, true, "Enegy int 150"},
        {"a new key", [](auto& s) { return s.SetInt("Graphics", 0); }, true, "Graphics int 0"},
        {"the new key again", [](auto& s) { return s.SetInt("Graphics", 0); }, false,
         "Graphics int 0"},
    };
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    // Both keys are seeded before the trace is attached, so the seeds never show up in the
    // captured lines.
    ASSERT_TRUE(store.SetInt("Enegy", 200) && store.SetString("Language", "US"));
    std::vector<std::string> trace;
    tv::Trace tracer;
    tracer.SetCapture([&](std::string_view line) { trace.emplace_back(line); });
    store.SetTrace(&tracer);
    sqlite3* watcher = nullptr;
    // A read-only open does not create a file, so this has to come after the database has made it.
    ASSERT_EQ(sqlite3_open_v2(SaveFile().c_str(), &watcher, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = DataVersion(watcher);
        trace.clear();
        EXPECT_TRUE(c.set(store));
        // Only a difference between the two numbers means anything; their values do not.
        EXPECT_EQ(DataVersion(watcher) != before, c.commits);
        EXPECT_EQ(trace, std::vector<std::string>{std::string("0.000 store.set ") + c.traced});
    }
    sqlite3_close(watcher);
    // The chain ended with Enegy as an int, so the string read falls back to the empty default.
    EXPECT_EQ(store.GetString("Enegy"), "");
    EXPECT_EQ(store.GetInt("Enegy"), 150);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PersistentStoreTest, AKeyHoldsOneKindAndTheOtherReadsAsTheDefault) {
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    store.SetInt("Graphics", 2);
    store.SetString("Language", "JP");
    EXPECT_EQ(store.GetString("Graphics", "none"), "none");
    EXPECT_EQ(store.GetInt("Language", 7), 7);
    EXPECT_TRUE(store.HasKey("Graphics"));

    // A later write of the other kind replaces both kind and value.
    store.SetString("Graphics", "high");
    // A key has one row, so the string write left no int behind to be found.
    EXPECT_EQ(store.GetInt("Graphics", 7), 7);
    EXPECT_EQ(store.GetString("Graphics"), "high");
    EXPECT_EQ(store.Find("Graphics")->kind, StoreKind::String);
}

TEST_F(PersistentStoreTest, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    store.SetInt("Enegy", 150);
    store.SetInt("SaveScore", 4000);
    store.SetString("Language", "CN");

    EXPECT_TRUE(store.DeleteKey("Enegy"));
    // Deleting a key that was never there counts as success: the key is absent afterwards either
    // way.
    EXPECT_TRUE(store.DeleteKey("NeverWritten"));
    EXPECT_FALSE(store.HasKey("Enegy"));
    EXPECT_EQ(store.GetInt("Enegy", 200), 200);
    EXPECT_EQ(Keys(store), (std::vector<std::string>{"Language", "SaveScore"}));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.List().empty());
    EXPECT_FALSE(store.HasKey("Language"));
    // The emptied store must still take writes without being reopened.
    EXPECT_TRUE(store.SetInt("AutoAd", 0));
    EXPECT_EQ(Keys(store), (std::vector<std::string>{"AutoAd"}));
}

TEST_F(PersistentStoreTest, ListGivesEveryKeyInBytewiseOrderWithItsKindAndValue) {
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    // Keys go in out of order, each with its own length as the value, so Enegy holds 5.
    for (const char* k : {"b", "ShowCinematic", "a", "Enegy", "a2", "AutoAd"})
        store.SetInt(k, static_cast<int>(std::string(k).size()));
    store.SetString("Language", "US");

    // Bytewise order puts capitals before small letters, and a prefix before the longer key:
    // "ShowCinematic", then "a", "a2", "b".
    EXPECT_EQ(Keys(store), (std::vector<std::string>{"AutoAd", "Enegy", "Language", "ShowCinematic",
                                                     "a", "a2", "b"}));
    const std::vector<tv::StoreEntry> list = store.List();
    EXPECT_EQ(list[1].kind, StoreKind::Int);
    EXPECT_EQ(list[1].intValue, 5);
    EXPECT_EQ(list[2].kind, StoreKind::String);
    EXPECT_EQ(list[2].stringValue, "US");
}

// Rows this game could not have written (the file edited by hand) read as absent, with a
// warning, and a write mends them.
TEST_F(PersistentStoreTest, RowsOfAnUnknownShapeReadAsAbsent) {
    // The rows go in through Exec, past the checks of the store. They hold a kind that does not
    // exist, text under the int kind, 2 to the power 40, which no 32-bit int can hold, and a blob
    // under the string kind. The Enegy row is well formed and shows that bad neighbours do not
    // hide a good one.
    SaveDatabase db(SaveFile());
    PersistentStore store(db);
    std::string error;
    ASSERT_TRUE(
        db.Exec("INSERT INTO kv VALUES('kind9', 9, 1), ('textInt', 0, 'twelve'), "
                "('huge', 0, 1099511627776), ('blobString', 1, x'00ff'), ('Enegy', 0, 80)",
                error))
        << error;
    for (const char* k : {"kind9", "textInt", "huge", "blobString"}) {
        EXPECT_FALSE(store.HasKey(k)) << k;
        EXPECT_EQ(store.GetInt(k, -5), -5) << k;
        EXPECT_EQ(store.GetString(k, "d"), "d") << k;
    }
    EXPECT_EQ(Keys(store), (std::vector<std::string>{"Enegy"}));
    // Each of the four rows was read three times and then met again by List, yet one warning per
    // row is expected, not one per read.
    EXPECT_EQ(warnings_.size(), 4u);
    store.SetInt("huge", 3);
    EXPECT_EQ(store.GetInt("huge", -5), 3);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PersistentStoreTest, StoreSystemKeepsTheSaveFileInTheDataFolderAndTracesWrites) {
    // Nothing in the test makes these two folder levels, so the system has to create them for the
    // database to be persistent.
    const std::filesystem::path folder = folder_ / "share" / "torvane";
    std::vector<std::string> trace;
    {
        tv::World world;
        // The capture is set before the system is added, and the vector is declared outside the
        // scope so that it outlives the world that writes to it.
        world.trace().SetCapture([&](std::string_view line) { trace.emplace_back(line); });
        world.AddSystem<tv::StoreSystem>(folder);
        tv::StoreSystem* system = world.GetSystem<tv::StoreSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->database().persistent());
        system->store().SetInt("Enegy", 200);
        system->store().SetString("Language", "KR");
        system->store().DeleteKey("Enegy");
        system->store().DeleteAll();
        system->store().SetInt("ClearStage", 3);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"0.000 store.set Enegy int 200",
                                               "0.000 store.set Language string KR",
                                               "0.000 store.delete Enegy", "0.000 store.clear",
                                               "0.000 store.set ClearStage int 3"}));
    // The world is gone by now and its database with it. DeleteAll came before the last write, so
    // ClearStage is what remains.
    SaveDatabase db(folder / "save.db");
    EXPECT_EQ(PersistentStore(db).GetInt("ClearStage", 0), 3);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PersistentStoreTest, StoreSystemRunsInMemoryWhenTheDataFolderCannotBeMade) {
    // A regular file in the middle of the path makes creating the folder fail even for root, which
    // permission bits would not.
    WriteFile(folder_ / "blocker", "a file where a folder should be");
    tv::World world;
    tv::StoreSystem& system = world.AddSystem<tv::StoreSystem>(folder_ / "blocker" / "torvane");
    EXPECT_FALSE(system.database().persistent());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find((folder_ / "blocker" / "torvane").string()), std::string::npos);
    // The game goes on without a file: writes are accepted and read back for as long as the system
    // lives.
    EXPECT_TRUE(system.store().SetString("Language", "US"));
    EXPECT_EQ(system.store().GetString("Language"), "US");
}

}  // namespace
