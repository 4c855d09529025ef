#include "engine/store/StoreCommits.h"

#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using StoreCommitsTest = StoreTest;

int heard = 0;

// Every write that reached the file is heard once, after it is there: a host copying the
// file then copies the new value. Reads are never heard.
TEST_F(StoreCommitsTest, EveryCommittedWriteIsHeardOnceAndReadsAreNot) {
    heard = 0;
    tv::StoreCommits::Listen([] { ++heard; });
    {
        tv::SaveDatabase db(SaveFile());
        tv::PersistentStore store(db);
        EXPECT_TRUE(store.SetInt("Enegy", 200));
        EXPECT_TRUE(store.SetString("Language", "KR"));
        EXPECT_EQ(heard, 2);
        EXPECT_EQ(store.GetInt("Enegy"), 200);
        EXPECT_EQ(store.GetString("Language"), "KR");
        (void)store.List();
        EXPECT_EQ(heard, 2);
        EXPECT_TRUE(store.DeleteKey("Enegy"));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_EQ(heard, 4);
    }
    tv::StoreCommits::Listen(nullptr);
    tv::SaveDatabase db(SaveFile());
    tv::PersistentStore store(db);
    EXPECT_TRUE(store.SetInt("Graphics", 0));
    EXPECT_EQ(heard, 4);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
