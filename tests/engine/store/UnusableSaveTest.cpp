// Save files the game cannot write, or that SQLite proves damaged, and what becomes of them:
// only a proven damaged file is ever moved aside, and reading one never changes it.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "engine/store/PrefsCommand.h"
#include "engine/store/SaveDatabase.h"
#include "tests/engine/store/DiskConditions.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using tv::PersistentStore;
using tv::SaveDatabase;

// Adds to the store fixture a way to make paths immutable and undo it, a way to compare a folder
// before and after, and the checks shared by the tests whose save can be read but not written.
class UnusableSaveTest : public StoreTest {
protected:
    // An immutable path cannot be removed, not even by root, so the attribute is cleared before
    // the base class tears down. This also runs after a skipped or failed test.
    void TearDown() override {
        for (const std::filesystem::path& p : immutable_)
            disk::SetImmutable(p, false);
        StoreTest::TearDown();
    }

    // A save with some progress in it, closed as the game closes it.
    static void WriteProgress(const std::filesystem::path& file) {
        // Both objects end with the function, so the save is closed before the caller copies,
        // locks or damages it.
        SaveDatabase db(file);
        PersistentStore store(db);
        store.SetInt("Enegy", 150);
        store.SetInt("ClearStage", 6);
        store.SetString("Language", "KR");
    }
    // The path is recorded only once the attribute is really set. False means it could not be had,
    // and the caller skips.
    bool MakeImmutable(const std::filesystem::path& p) {
        if (!disk::SetImmutable(p, true)) return false;
        immutable_.push_back(p);
        return true;
    }
    // The names in a folder and the bytes of each file: what "nothing changed" means.
    static std::set<std::string> Snapshot(const std::filesystem::path& folder) {
        // A set, because directory_iterator promises no order. A new log or lock file beside the
        // save changes the result just as altered bytes do. Subfolders count by name only and are
        // not entered.
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            out.insert(entry.is_regular_file() ? name + "=" + ReadFile(entry.path()) : name);
        }
        return out;
    }
    int Prefs(const std::filesystem::path& dir, const std::vector<std::string>& args,
              std::string& out, std::string& err) {
        // Fresh streams for each call, and both strings are overwritten, so callers may reuse them
        // without clearing.
        std::ostringstream o, e;
        const int code = tv::PrefsCommand::Run(dir, args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // The one warning of a save played in memory with its progress.
    void ExpectPlayedInMemory(const std::filesystem::path& file) {
        // Expects a file made by WriteProgress, and errors_ and warnings_ emptied beforehand,
        // since exactly one warning is allowed in total.
        SaveDatabase db(file);
        PersistentStore store(db);
        EXPECT_FALSE(db.persistent());
        EXPECT_TRUE(db.copied());
        EXPECT_TRUE(db.movedAside().empty());
        EXPECT_EQ(store.GetInt("Enegy"), 150);
        EXPECT_EQ(store.GetInt("ClearStage"), 6);
        EXPECT_EQ(store.GetString("Language"), "KR");
        // The game plays on: its writes hold for the run.
        EXPECT_TRUE(store.SetInt("Enegy", 20));
        EXPECT_EQ(store.GetInt("Enegy"), 20);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        // An ASSERT, so that the lines below do not index an empty list. It leaves only this
        // helper; the calling test carries on.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(file.string()), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("progress will not be kept"), std::string::npos)
            << warnings_[0];
    }

    // Paths that carry the immutable attribute until TearDown.
    std::vector<std::filesystem::path> immutable_;
};

// Extended SQLite codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 255 is 11, SQLITE_CORRUPT. SQLITE_IOERR_SHORT_READ is 522, whose low byte 10 is a plain
// I/O error. Codes that tell of the disk, a lock or memory must give false, or a sound save would
// be treated as a damaged one.
TEST_F(UnusableSaveTest, OnlyCodesThatProveTheFileDamagedCountAsDamage) {
    const std::vector<std::pair<int, bool>> cases = {
        {SQLITE_NOTADB, true},
        {SQLITE_CORRUPT, true},
        {SQLITE_CORRUPT_VTAB, true},
        {SQLITE_CORRUPT_INDEX, true},
        {SQLITE_IOERR_SHMSIZE, false},
        {SQLITE_IOERR, false},
        {SQLITE_CANTOPEN, false},
        {SQLITE_BUSY, false},
        {SQLITE_BUSY_RECOVERY, false},
        {SQLITE_LOCKED, false},
        {SQLITE_FULL, false},
        {SQLITE_PERM, false},
        {SQLITE_READONLY, false},
        {SQLITE_NOMEM, false},
        {SQLITE_IOERR_SHORT_READ, false},
    };
    for (const auto& [code, damage] : cases)
        EXPECT_EQ(SaveDatabase::ProvesDamage(code), damage) << sqlite3_errstr(code) << " " << code;
}

TEST_F(UnusableSaveTest, AFullDiskLeavesTheSaveInPlaceAndThePlayerKeepsHisProgress) {
    // 256 KiB is 64 pages of 4096 bytes, room for the save while leaving little to fill. Declared
    // first, so it is unmounted only after the database opened further down is closed.
    disk::SmallDisk small(folder_ / "disk", 256 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "mounting a small filesystem needs root";
    const std::filesystem::path file = small.path() / "save.db";
    WriteProgress(file);
    const std::string before = ReadFile(file);
    // The save is written while there is still room, and a separate file then takes the rest, so
    // the shortage itself does not touch the save's bytes.
    small.Fill(small.path() / "filler");
    errors_.clear();
    warnings_.clear();

    ExpectPlayedInMemory(file);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(small.path() / "save.db.corrupt-1"));

    // Space again: the save is the game's as before.
    std::filesystem::remove(small.path() / "filler");
    // Drops the warning the helper provoked, so the final check speaks for this opening alone.
    warnings_.clear();
    SaveDatabase db(file);
    PersistentStore store(db);
    EXPECT_TRUE(db.persistent());
    // 150 and not 20: the write made in memory during the full-disk run never reached the file.
    EXPECT_EQ(store.GetInt("Enegy"), 150);
    EXPECT_TRUE(store.SetInt("Enegy", 90));
    EXPECT_TRUE(errors_.empty() && warnings_.empty());
}

TEST_F(UnusableSaveTest, AReadOnlySaveIsPlayedWithAndListedButNeverChanged) {
    struct Case {
        const char* name;
        bool folderToo;  // the folder read-only as well as the file
    };
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, because what the first one locked stays locked until
        // TearDown.
        const std::filesystem::path dir = folder_ / (c.folderToo ? "ro-folder" : "ro-file");
        std::filesystem::create_directory(dir);
        const std::filesystem::path file = dir / "save.db";
        WriteProgress(file);
        // The attribute goes on one path. On the file it stops changes to the save itself; on the
        // folder it stops new files, such as SQLite's log, from being made beside it.
        if (!MakeImmutable(c.folderToo ? dir : file))
            GTEST_SKIP() << "setting the immutable attribute needs root";
        const std::set<std::string> before = Snapshot(dir);
        errors_.clear();
        warnings_.clear();

        ExpectPlayedInMemory(file);
        std::string out, err;
        // The list still shows Enegy as 150, though the run just before set it to 20 in memory.
        EXPECT_EQ(Prefs(dir, {"list"}, out, err), 0) << err;
        EXPECT_EQ(out, "ClearStage\tint\t6\nEnegy\tint\t150\nLanguage\tstring\tKR\n");
        EXPECT_EQ(Prefs(dir, {"get", "Enegy"}, out, err), 0) << err;
        EXPECT_EQ(out, "Enegy\tint\t150\n");
        // A change cannot be kept: refused, not pretended.
        EXPECT_EQ(Prefs(dir, {"set", "Enegy", "int", "1"}, out, err), 1);
        EXPECT_EQ(Snapshot(dir), before);
    }
}

TEST_F(UnusableSaveTest, ReadingPrefsChangesNothingOnDiskDamagedOrNot) {
    // make builds the save at the path it is given; code and out are what "list" must return and
    // print. errHas is text expected in the error of both verbs, or empty for a readable save.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        int code;
        std::string out;
        std::string errHas;
    };
    const std::vector<Case> cases = {
        {"healthy", WriteProgress, 0, "ClearStage\tint\t6\nEnegy\tint\t150\nLanguage\tstring\tKR\n",
         ""},
        {"a log left without its lock file",
         [](const auto& f) {
             // A game killed as it closed: the lock file went first.
             const pid_t child = fork();
             // _exit runs no destructors, so the database is never closed and its log stays beside
             // the file.
             if (child == 0) {
                 SaveDatabase db(f);
                 PersistentStore store(db);
                 store.SetInt("Enegy", 150);
                 _exit(store.SetInt("ClearStage", 6) ? 0 : 3);
             }
             waitpid(child, nullptr, 0);
             // The child's exit status is not looked at; a failed write would show as missing
             // lines in the expected list.
             std::filesystem::remove(f.string() + "-shm");
         },
         0, "ClearStage\tint\t6\nEnegy\tint\t150\n", ""},
        {"not a database", [](const auto& f) { WriteFile(f, std::string(5000, 'Z')); }, 1, "",
         "is damaged (file is not a database)"},
        {"malformed",
         [](const auto& f) {
             WriteProgress(f);
             // The first 4096 bytes stay, and with them SQLite's file header, so the file still
             // passes for a database and the damage is met only further in. The replace needs a
             // file of at least 4096 bytes and throws on a shorter one.
             std::string bytes = ReadFile(f);
             bytes.replace(4096, 4096, std::string(4096, '\xff'));
             WriteFile(f, bytes);
         },
         1, "", "is damaged"},
        {"settings table of another shape",
         [](const auto& f) {
             // The file is sound to SQLite, but its kv table has two columns where the store keeps
             // a key, a kind and a value. That too must be reported as damage.
             SaveDatabase db(f);
             std::string error;
             db.Exec("CREATE TABLE kv(name, score)", error);
         },
         1, "", "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = folder_ / c.name;
        std::filesystem::create_directory(dir);
        c.make(dir / "save.db");
        // Taken after make and compared after each verb, so a change made by "list" is caught
        // before "get" runs.
        const std::set<std::string> before = Snapshot(dir);
        for (const std::vector<std::string>& verb :
             {std::vector<std::string>{"list"}, std::vector<std::string>{"get", "Nope"}}) {
            std::string out, err;
            const int code = Prefs(dir, verb, out, err);
            const bool list = verb[0] == "list";
            // "get Nope" fails in every case: in a readable save because the key is missing, in a
            // damaged one because nothing can be read.
            EXPECT_EQ(code, list ? c.code : 1);
            if (list) {
                EXPECT_EQ(out, c.out);
            }
            if (c.errHas.empty()) {
                // For a readable save, "list" must print no error and "get" of the missing key
                // must print one.
                EXPECT_EQ(err.empty(), list) << err;
            } else {
                EXPECT_NE(err.find(c.errHas), std::string::npos) << err;
            }
            EXPECT_EQ(Snapshot(dir), before);
        }
    }
    // Nothing to read is no reason to make a folder.
    std::string out, err;
    // A folder that does not exist counts as an empty store: success, and no output at all.
    EXPECT_EQ(Prefs(folder_ / "none", {"list"}, out, err), 0);
    EXPECT_EQ(out + err, "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none"));
}

}  // namespace
