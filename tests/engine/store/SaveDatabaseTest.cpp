/*
 * Opens save files in good and bad condition and checks what becomes of the file, the data and the
 * log. A file that can't be used is renamed to the first free corrupt number and a new one takes
 * its place, with one error line naming both paths. When no file can be made at all, the store
 * works in memory. PersistentStore runs on top of a SaveDatabase and keeps using it, so the
 * database is declared first and outlives the store.
 */
#include "engine/store/SaveDatabase.h"

#include <functional>
#include <string>

#include "engine/store/PersistentStore.h"
#include "engine/store/SqlQuery.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using tv::PersistentStore;
using tv::SaveDatabase;

class SaveDatabaseTest : public StoreTest {
protected:
    std::filesystem::path Aside(int n) const {
        return folder_ / ("save.db.corrupt-" + std::to_string(n));
    }
    // A healthy save file with enough rows to span many pages.
    void WriteRealSave() {
        SaveDatabase db(SaveFile());
        PersistentStore store(db);
        std::string error;
        // One transaction: four hundred synced commits would only slow the test down.
        ASSERT_TRUE(db.Exec("BEGIN", error)) << error;
        // The values alone come to 400 * 200 = 80000 bytes, which is what lets the damage cases
        // cut or overwrite the file and be sure to hit stored data.
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(db.Exec("COMMIT", error)) << error;
    }
    bool Contains(const std::string& line, const std::filesystem::path& p) const {
        return line.find(p.string()) != std::string::npos;
    }
};

struct DamagedCase {
    const char* name;
    std::function<void()> damage;
    bool withWal;  // a stale log next to it, which must go aside too
};

// Each case damages a file, opens it once to see it replaced, then opens it again to see that the
// replacement holds its data and is left in place.
TEST_F(SaveDatabaseTest, DamagedFilesAreMovedAsideAndAFreshOneWorks) {
    const std::string garbage(5000, '\x5a');
    const DamagedCase cases[] = {
        {"garbage bytes", [&] { WriteFile(SaveFile(), garbage); }, true},
        {"truncated database",
         [&] {
             WriteRealSave();
             // Half of the 80000 bytes of values can't fit in what is left, and 40000 is no
             // multiple of an SQLite page size, so the cut falls inside a page.
             std::filesystem::resize_file(SaveFile(), 40000);
         },
         false},
        {"overwritten pages",
         [&] {
             WriteRealSave();
             std::string bytes = ReadFile(SaveFile());
             // The first 4096 bytes keep the valid SQLite header, so the file still looks like a
             // database and the damage shows only further in. The length stays the same.
             bytes.replace(4096, 8192, std::string(8192, '\xff'));
             WriteFile(SaveFile(), bytes);
         },
         false},
        {"a folder in the way", [&] { std::filesystem::create_directory(SaveFile()); }, false},
        {"settings table of another shape",
         [&] {
             // This file is sound SQLite; only the columns of kv differ. No PersistentStore is
             // made here, as the table must not exist yet when the statement runs.
             SaveDatabase db(SaveFile());
             std::string error;
             ASSERT_TRUE(db.Exec("CREATE TABLE kv(name, score)", error)) << error;
         },
         false},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Calling the pair by hand gives each case an empty folder. TearDown must come first,
        // because SetUp overwrites folder_ and the old folder could no longer be removed.
        TearDown();
        SetUp();
        c.damage();
        if (c.withWal) WriteFile(folder_ / "save.db-wal", garbage);
        // Making the damage opens databases too; only lines from the opening below should be
        // counted.
        errors_.clear();
        {
            // The inner block ends the first connection before the same file is opened again.
            SaveDatabase db(SaveFile());
            PersistentStore store(db);
            // An assertion, not an expectation, because errors_[0] is read next.
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_TRUE(Contains(errors_[0], SaveFile()) && Contains(errors_[0], Aside(1)))
                << errors_[0];
            EXPECT_EQ(db.movedAside(), Aside(1));
            EXPECT_TRUE(db.persistent());
            EXPECT_TRUE(std::filesystem::exists(Aside(1)));
            // The log keeps its -wal ending behind the new name. Left beside the fresh save.db, it
            // would have the name SQLite looks for when opening that file.
            const std::filesystem::path asideWal = folder_ / "save.db.corrupt-1-wal";
            EXPECT_EQ(std::filesystem::exists(asideWal), c.withWal);
            if (c.withWal) {
                EXPECT_EQ(ReadFile(asideWal), garbage);
            }
            EXPECT_TRUE(store.List().empty());
            EXPECT_TRUE(store.SetString("Language", "KR"));
        }
        // The second opening finds the stored row and adds neither an error line nor a second
        // corrupt file, so the replacement was accepted as healthy.
        SaveDatabase db(SaveFile());
        EXPECT_EQ(PersistentStore(db).GetString("Language"), "KR");
        EXPECT_EQ(db.CheckIntegrity(), "ok");
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(Aside(2)));
    }
}

// Numbers 1 and 2 are taken, so the file becomes number 3. Reading all three back shows that
// nothing was overwritten. No store is made: opening the database is enough to detect text like
// this.
TEST_F(SaveDatabaseTest, TheFileGoesToTheFirstFreeNumberAndEarlierOnesStay) {
    WriteFile(Aside(1), "first");
    WriteFile(Aside(2), "second");
    WriteFile(SaveFile(), "third, not a database either");
    SaveDatabase db(SaveFile());
    EXPECT_EQ(db.movedAside(), Aside(3));
    EXPECT_EQ(ReadFile(Aside(1)), "first");
    EXPECT_EQ(ReadFile(Aside(2)), "second");
    EXPECT_EQ(ReadFile(Aside(3)), "third, not a database either");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Contains(errors_[0], Aside(3)));
}

// The database doesn't make the parent folder. It reports the path once, and reads and writes go
// on working for as long as the object lives.
TEST_F(SaveDatabaseTest, AMissingFolderRunsInMemoryWithOneError) {
    const std::filesystem::path file = folder_ / "missing" / "save.db";
    SaveDatabase db(file);
    PersistentStore store(db);
    EXPECT_FALSE(db.persistent());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Contains(errors_[0], file));
    EXPECT_TRUE(store.SetInt("Enegy", 120));
    EXPECT_EQ(store.GetInt("Enegy"), 120);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(SaveDatabaseTest, AHealthyFileReopensInWriteAheadModeWithFullSyncs) {
    WriteRealSave();
    SaveDatabase db(SaveFile());
    // Gives the first column of the first row. A statement that yields no row returns its error
    // text instead, so a failed comparison shows the cause.
    const auto pragma = [&db](const char* sql) {
        tv::SqlStatement s = db.Prepare(sql);
        tv::SqlQuery q = s.Query();
        return q.Next() ? std::string(q.Text(0)) : "failed: " + q.error();
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA synchronous"), "2");  // FULL
    EXPECT_EQ(PersistentStore(db).List().size(), 400u);
    EXPECT_TRUE(db.movedAside().empty());
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(warnings_.empty());
}

}  // namespace
