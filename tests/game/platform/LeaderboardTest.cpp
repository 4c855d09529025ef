/*
 * Checks the local leaderboard from its table in the save file up to the panel that shows it. Most
 * tests boot a world at a chosen date, submit scores through the facade and read them back with
 * Best or as panel rows. Worlds opened on the test's temporary folder share a save file, which is
 * how scores are followed across a restart; worlds without a folder keep theirs in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/app/TempFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SaveDatabase.h"
#include "engine/store/StoreCommits.h"
#include "engine/ui/Button.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/platform/LeaderboardPanel.h"
#include "game/platform/LeaderboardService.h"
#include "game/platform/LeaderboardTable.h"
#include "game/platform/TzGameCenter.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game {
void PrintTo(const LeaderboardEntry& e, std::ostream* os) {
    *os << "{" << e.score << ", " << e.dateMicros << "}";
}
}  // namespace game

namespace {

using game::GooglePlayServiceManager;
using game::LeaderboardEntry;
using platformtest::PlatformWorld;

// Microseconds in a day: 86,400 seconds times 1,000,000 is 86,400,000,000, too large for 32 bits,
// hence the LL.
constexpr int64_t kDay = 86400LL * 1000000LL;
constexpr int64_t kStart = tv::SimulatedClock::kDefaultStart;  // 2026-01-01

struct LeaderboardTest : ::testing::Test {
    tv::TempFolder folder;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder.Create("torvane-board-", error)) << error;
        // The panel prints calendar dates, which would shift with the machine's time zone. The C
        // library takes up the changed variable through tzset.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // A run from the boot scene with the clock at `date`.
    static void Boot(PlatformWorld& w, int64_t date) {
        // The clock goes in before the scene loads, so whatever the scene starts already sees the
        // chosen date. Calling Boot again on the same world moves it to another day.
        w.world.SetClock(std::make_unique<tv::SimulatedClock>(date));
        w.Load("Boot");
    }
    // Valid only after Boot, because the boot scene is what brings the instance.
    static GooglePlayServiceManager& Facade() { return *GooglePlayServiceManager::Instance; }
};

TEST_F(LeaderboardTest, KeepsTheBestTenAcrossAReopenedSaveFile) {
    // Twelve games on twelve days; 300 twice, the earlier ranking first.
    const int scores[] = {300, 50, 900, 300, 10, 700, 20, 600, 5, 800, 400, 100};
    {
        // The inner scope destroys this world before the second one opens the same save file, so
        // the scores below can only come from disk.
        PlatformWorld w(folder.path());
        for (int day = 0; day < 12; ++day) {
            Boot(w, kStart + day * kDay);
            Facade().Submit(scores[day]);
        }
        EXPECT_TRUE(w.Store().List().empty()) << "the board is no key of the settings";
    }
    PlatformWorld w(folder.path());
    Boot(w, kStart);
    // Of the twelve scores, 10 from day 4 and 5 from day 8 fall off. The two 300s keep the order
    // of days 0 and 3.
    const std::vector<LeaderboardEntry> expected = {
        {900, kStart + 2 * kDay}, {800, kStart + 9 * kDay},  {700, kStart + 5 * kDay},
        {600, kStart + 7 * kDay}, {400, kStart + 10 * kDay}, {300, kStart},
        {300, kStart + 3 * kDay}, {100, kStart + 11 * kDay}, {50, kStart + kDay},
        {20, kStart + 6 * kDay},
    };
    EXPECT_EQ(Facade().leaderboard()->Best(), expected);
}

// The browser copies the save to lasting storage when told of a commit: a kept score tells.
TEST_F(LeaderboardTest, AKeptScoreIsHeardAsACommit) {
    // Static so that the listener can count without capturing anything, and set to zero again in
    // case the test is repeated in one process.
    static int heard = 0;
    heard = 0;
    PlatformWorld w(folder.path());
    Boot(w, kStart);
    // Listening starts after the boot, so commits made while starting up are not counted.
    tv::StoreCommits::Listen([] { ++heard; });
    Facade().Submit(300);
    // The listener is not tied to this world, so it is taken off before later tests can trigger
    // it.
    tv::StoreCommits::Listen(nullptr);
    EXPECT_EQ(heard, 1);
}

// A table left by something else, and rows that are not numbers, cost the board and nothing
// more.
TEST_F(LeaderboardTest, DamagedTableStartsAgain) {
    const std::filesystem::path file = folder.path() / "save.db";
    std::string error;
    {
        // Leaves a table of the right name but without the score and date columns, then closes the
        // file.
        tv::SaveDatabase db(file);
        ASSERT_TRUE(db.Exec("CREATE TABLE leaderboard (name TEXT)", error)) << error;
    }
    // This world does not use the damaged file; it is here to collect the log.
    PlatformWorld w;
    tv::SaveDatabase db(file);
    {
        game::LeaderboardTable table(db);
        EXPECT_EQ(w.Messages(tv::LogLevel::Error).size(), 1u);
        ASSERT_TRUE(table.usable());
        // Written past the table's own Submit, so a row with text for a score is really stored.
        // Best must then return the 70 alone.
        ASSERT_TRUE(db.Exec("INSERT INTO leaderboard (score, achieved) VALUES ('lots', 1)", error))
            << error;
        EXPECT_TRUE(table.Submit(70, kStart));
        EXPECT_EQ(table.Best(), (std::vector<LeaderboardEntry>{{70, kStart}}));
    }
    // Opening the repaired table again must neither report an error nor drop the row kept before.
    w.log.clear();
    game::LeaderboardTable again(db);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(again.Best(), (std::vector<LeaderboardEntry>{{70, kStart}}));
}

TEST_F(LeaderboardTest, FacadeLogsNothing) {
    PlatformWorld w;
    Boot(w, kStart);
    w.log.clear();
    Facade().SignedIn();
    Facade().Submit(500);
    Facade().ShowLeaderboard();
    w.Frames();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(w.log.empty()) << w.log.front().message();
    EXPECT_EQ(Facade().leaderboard()->Best(), (std::vector<LeaderboardEntry>{{500, kStart}}));
}

TEST_F(LeaderboardTest, PanelShowsTheBoardUntilClosed) {
    PlatformWorld w;
    Boot(w, kStart);
    Facade().ShowLeaderboard();
    // Fetched once and used to the end: showing the board again refreshes this same panel with the
    // new scores.
    game::LeaderboardPanel* panel = Facade().leaderboard()->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->open());
    EXPECT_NE(w.world.Find("NoScores"), nullptr);
    EXPECT_EQ(panel->RowText(0), "");

    Facade().Submit(12345);
    Facade().Submit(800);
    Facade().ShowLeaderboard();
    EXPECT_EQ(w.world.Find("NoScores"), nullptr);
    // Rows count from 0 and ranks from 1, so row 0 starts with "1.". Two scores fill two rows and
    // the third stays empty.
    EXPECT_EQ(panel->RowText(0), "1. 12,345 2026-01-01");
    EXPECT_EQ(panel->RowText(1), "2. 800 2026-01-01");
    EXPECT_EQ(panel->RowText(2), "");

    w.world.Find(game::LeaderboardPanel::kCloseButtonName)->GetComponent<tv::Button>()->Press();
    EXPECT_FALSE(panel->open());
}

TEST_F(LeaderboardTest, LaterCopiesOfTheFacadesGiveWay) {
    PlatformWorld w;
    Boot(w, kStart);
    GooglePlayServiceManager* first = &Facade();
    game::TzGameCenter* firstCenter = game::TzGameCenter::Instance.Get();
    // The stage scene carries its own copies of the facades; the ones from the boot scene must
    // outlive the load and remain the instances.
    w.Load("Stage");
    w.Frames();
    EXPECT_EQ(w.world.Find("PlayServices Copy"), nullptr);
    EXPECT_NE(w.world.Find("PlayServices"), nullptr);
    EXPECT_EQ(GooglePlayServiceManager::Instance.Get(), first);
    EXPECT_EQ(game::TzGameCenter::Instance.Get(), firstCenter);
}

}  // namespace
