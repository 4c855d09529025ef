/*
 * Covers how numbers are grouped for display and how the score manager loads, shows, stores and
 * hands on the score. The score tests put a value in the store, load a scene so the manager reads
 * it, then add gains and compare the text, the store and the log. Gains stay in memory until
 * SaveScore, so the stored value and the running one are checked apart. The separator is a setting
 * shared by the whole process, so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/app/TempFolder.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/platform/GooglePlayServiceManager.h"
#include "game/platform/LeaderboardService.h"
#include "game/services/CommonFunc.h"
#include "game/services/NumberFormat.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

using game::NumberFormat;
using game::ScoreManager;
using platformtest::PlatformWorld;

// Turns leak reports off for as long as it lives, in builds with the address sanitizer; elsewhere
// it is empty and does nothing.
struct LeaksAllowed {
#if defined(__SANITIZE_ADDRESS__)
    LeaksAllowed() {
        __lsan_disable();
    }
    ~LeaksAllowed() {
        __lsan_enable();
    }
#endif
};

TEST(NumberFormatTest, GroupsDigitsInThreesWithTheSeparator) {
    struct Case {
        int64_t value;
        const char* separator;
        const char* shown;
    };
    // Groups are counted from the right and the sign is no digit: -1234567 splits into -1, 234 and
    // 567. The separator is a string, as it may take several bytes.
    const Case cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1234567, ",", "1,234,567"},
        {-1234567, ".", "-1.234.567"},
        {std::numeric_limits<int32_t>::max(), ",", "2,147,483,647"},
        {std::numeric_limits<int32_t>::min(), ",", "-2,147,483,648"},
        {1234567, "\u202f", "1\u202f234\u202f567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::N0(c.value, c.separator), c.shown) << c.value;
}

// Names that offer no separator and names the system does not know both fall back to the comma.
TEST(NumberFormatTest, CommaWithoutACulture) {
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})
        EXPECT_EQ(NumberFormat::GroupSeparatorOf(name), ",") << name;
}

// A culture's own separator, here one of three bytes in UTF-8. The culture is made for the
// test (its numbers only; the rest copied from POSIX) from the system's locale sources, which
// not every machine has.
TEST(NumberFormatTest, TakesTheSeparatorOfTheCulture) {
    tv::TempFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Create("torvane-locale-", error)) << error;
    const std::filesystem::path source = folder.path() / "xx_TV";
    {
        std::ofstream out(source);
        for (const char* category :
             {"LC_CTYPE", "LC_COLLATE", "LC_TIME", "LC_MONETARY", "LC_MESSAGES"})
            out << category << "\ncopy \"POSIX\"\nEND " << category << "\n";
        // U+202F is a narrow no-break space, three bytes in UTF-8, so code that took a single char
        // as separator would cut it apart.
        out << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U202F>\"\n"
               "grouping 3\nEND LC_NUMERIC\n";
    }
    const std::filesystem::path compiled = folder.path() / "xx_TV.UTF-8";
    // With -c localedef writes its output despite warnings, which a definition this small is
    // likely to raise.
    const std::string command = "localedef -c -f UTF-8 -i '" + source.string() + "' '" +
                                compiled.string() + "' >/dev/null 2>&1";
    // The exit status is not used; whether the numeric file exists decides if the test can go on.
    std::system(command.c_str());
    if (!std::filesystem::exists(compiled / "LC_NUMERIC"))
        GTEST_SKIP() << "no locale sources to make a culture from";
    // glibc looks for locales in this folder, so it must be set before the culture is loaded.
    setenv("LOCPATH", folder.path().c_str(), 1);
    {
        // glibc keeps a copy of LOCPATH for good when it loads a locale from there.
        [[maybe_unused]] LeaksAllowed allowed;
        NumberFormat::SetCulture("xx_TV.UTF-8");
    }
    // The text is made while the culture is active and compared only after the comma and the
    // environment are restored for later tests.
    const std::string shown = NumberFormat::N0(1234567);
    NumberFormat::SetCulture("C");
    unsetenv("LOCPATH");
    EXPECT_EQ(shown, "1\u202f234\u202f567");
}

// Both helpers dereference what they find: Score needs a scene with a manager loaded, and Shown a
// scene with the score text.
struct ScoreTest : ::testing::Test {
    PlatformWorld w;

    ScoreManager& Score() { return *ScoreManager::Instance; }
    std::string Shown() { return w.Find<tv::Text>("Canvas/Score")->text; }
};

TEST_F(ScoreTest, FirstRunStoresZeroAndKeepsTheScenesText) {
    w.Load("Stage");
    w.Frames();
    EXPECT_EQ(Score().score, 0);
    EXPECT_TRUE(w.Store().HasKey("SaveScore"));
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(w.Store().GetInt("SaveScore", -1), 0);
    EXPECT_EQ(Shown(), "SCORE");
    // Even a gain of zero rewrites the text, which until then keeps what the scene gave it.
    Score().AddScore(0);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(ScoreTest, ShowsGroupsAfterLoadAndAfterEachGain) {
    // Stored before the load, because the manager reads the kept score as the scene comes up. The
    // gains then carry 999,999 to 1,000,000 and on to 1,234,567.
    w.Store().SetInt("SaveScore", 999999);
    w.Load("Stage");
    w.Frames();
    EXPECT_EQ(Shown(), "999,999");
    Score().AddScore(1);
    EXPECT_EQ(Shown(), "1,000,000");
    Score().AddScore(234567);
    EXPECT_EQ(Shown(), "1,234,567");
}

TEST_F(ScoreTest, GainsReachTheStoreOnlyThroughSaveScore) {
    w.Store().SetInt("SaveScore", 300);
    w.Load("Stage");
    w.Frames();
    // The running score is now 350 while the store still holds 300, and it stays so until
    // SaveScore.
    Score().AddScore(50);
    // A game over hands the score on without storing it.
    Score().RecordCenter();
    EXPECT_EQ(w.Store().GetInt("SaveScore"), 300);
    Score().SaveScore();
    EXPECT_EQ(w.Store().GetInt("SaveScore"), 350);
    Score().ResetSaveScore();
    EXPECT_EQ(Score().score, 0);
    EXPECT_EQ(w.Store().GetInt("SaveScore", -1), 0);
}

TEST_F(ScoreTest, ReadsTheKeyOfTheSettingsStore) {
    // The settings object exists and has its key before the stage loads, so the manager looks up
    // OtherScore from the start.
    tv::Object& settings = w.world.CreateObject("Settings");
    settings.AddComponent<game::CommonFunc>()->KeySaveScore = "OtherScore";
    w.Store().SetInt("OtherScore", 42);
    w.Load("Stage");
    w.Frames();
    EXPECT_EQ(Score().score, 42);
}

TEST_F(ScoreTest, HoldsAtTheTopOfItsRange) {
    // Five below the largest 32-bit value, a gain of 100 would overflow; the score must stop at
    // 2,147,483,647 instead of wrapping to a negative number.
    w.Store().SetInt("SaveScore", std::numeric_limits<int32_t>::max() - 5);
    w.Load("Stage");
    w.Frames();
    Score().AddScore(100);
    EXPECT_EQ(Score().score, std::numeric_limits<int32_t>::max());
}

TEST_F(ScoreTest, WithoutATextTheScoreStillCounts) {
    // The menu scene has no score text, so Shown must not be called here.
    w.Load("Menu");
    w.Frames();
    Score().AddScore(70);
    Score().SaveScore();
    EXPECT_EQ(w.Store().GetInt("SaveScore"), 70);
}

// The text bounces within the amplitude on each axis and is back at its own scale half a
// second after the last gain, however close together the gains came.
TEST_F(ScoreTest, ShakeBouncesAndSettles) {
    w.Load("Stage");
    w.Frames();
    tv::Transform& text = w.world.Find("Canvas/Score")->transform();
    // A resting scale other than 1 shows that the shake works from the text's own scale and
    // returns to it.
    text.SetLocalScale({2, 2, 2});
    const tv::Vec3 amplitude = Score().scoreEffect;
    Score().AddScore(10);
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        // The second gain lands while the first shake may still be running. Taking the enlarged
        // scale of that moment as the resting one would leave the text too big at the end.
        if (frame == 10) Score().AddScore(10);
        w.Frames();
        const tv::Vec3 s = text.localScale();
        moved = moved || s.y > 2.01f;
        for (int axis = 0; axis < 3; ++axis) {
            // The bounce only enlarges: it stays between the resting scale and that scale plus the
            // amplitude, with a little room for rounding.
            EXPECT_GE(s[axis], 2 - 1e-5f);
            EXPECT_LE(s[axis], 2 + amplitude[axis] + 1e-5f);
        }
    }
    EXPECT_TRUE(moved);
    w.Seconds(ScoreManager::kShakeSeconds);
    EXPECT_EQ(text.localScale(), tv::Vec3(2, 2, 2));
}

TEST_F(ScoreTest, RecordCenterWithoutTheLeaderboardLogsAndGoesOn) {
    // Without the boot scene there is no leaderboard service to take the score.
    w.Load("Menu");
    w.Frames();
    Score().AddScore(500);
    w.log.clear();
    Score().RecordCenter();
    // Stops the test on any other count, since the lines below index both entries.
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.log[0].level, tv::LogLevel::Warning);
    EXPECT_EQ(w.log[0].message(), "[ScoreManager] RecordCenter: 500");
    EXPECT_EQ(w.log[1].level, tv::LogLevel::Error);
    EXPECT_TRUE(w.log[1].message().starts_with("[ScoreManager] RecordCenter Error: "))
        << w.log[1].message();
}

TEST_F(ScoreTest, RecordCenterHandsTheScoreToTheLeaderboard) {
    // The leaderboard comes with the boot scene and survives the load of the stage, where the
    // score manager finds it.
    w.Load("Boot");
    w.Load("Stage");
    w.Frames();
    Score().AddScore(1500);
    Score().RecordCenter();
    const auto best = game::GooglePlayServiceManager::Instance->leaderboard()->Best();
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].score, 1500);
    EXPECT_EQ(w.Messages(tv::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
