/*
 * Checks how the identifiers and addresses of the platform services are read from a JSON file and
 * how they reach the components of a scene. Most tests write a small file, load it and compare
 * both the values and the logged errors. A world is created before the load even where no scene is
 * needed, because it captures the log. Bad input does not stop a load: the result is always a
 * settings object, with defaults where a value could not be used.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/TempFolder.h"
#include "engine/app/UrlOpener.h"
#include "game/platform/GPGSIds.h"
#include "game/platform/GoogleAdMobManager.h"
#include "game/platform/ServiceSettings.h"
#include "game/platform/TzAdManager.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

using game::ServiceSettings;
using platformtest::PlatformWorld;

TEST(ServiceSettingsTest, TheGamesOwnFileIsComplete) {
    PlatformWorld w;
    const ServiceSettings s = ServiceSettings::Load(std::filesystem::path(TORVANE_SOURCE_DIR) /
                                                    "content" / ServiceSettings::kFile);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(w.log.empty()) << w.log.front().message();
    for (const std::string* id : {&s.videoAndroidGameId, &s.videoIosGameId, &s.bannerAndroidId,
                                  &s.bannerIosId, &s.leaderboardBestScores})
        EXPECT_FALSE(id->empty());
    EXPECT_EQ(s.leaderboardBestScores.size(), 18u);
    EXPECT_TRUE(tv::UrlOpener::IsWebAddress(s.storeGamePage));
    EXPECT_TRUE(tv::UrlOpener::IsWebAddress(s.storeDeveloperPage));
}

// Each problem is one error naming the file and the field; the value keeps its default and
// the good values beside it still count.
TEST(ServiceSettingsTest, ProblemsNameTheFileAndTheField) {
    // A case names one faulty input and its single error. The member pointer picks a valid field
    // from the same file; in the cases that use it the file gives that field the value "b".
    struct Case {
        const char* text;  // null: no file at all
        const char* error;
        std::string ServiceSettings::*kept = nullptr;  // a value that must still be read
    };
    const Case cases[] = {
        {nullptr, "cannot be read; the services run on their defaults"},
        {"[1, 2]", "expected an object of settings groups"},
        {R"({ "rewardedVideo": { "seconds": "long" }, "banner": { "androidAppId": "b" } })",
         R"(rewardedVideo.seconds: expected a number of seconds from 1 to 60, got "long")",
         &ServiceSettings::bannerAndroidId},
        {R"({ "rewardedVideo": { "seconds": 0.5 } })",
         "rewardedVideo.seconds: expected a number of seconds from 1 to 60, got 0.5"},
        {R"({ "banner": { "androidAppId": "b", "iosAppId": 7 } })",
         "banner.iosAppId: expected a string, got 7", &ServiceSettings::bannerAndroidId},
        {R"({ "banner": { "androidID": "x" } })", "banner.androidID: unknown field"},
        {R"({ "adverts": {} })", "adverts: unknown settings group"},
        {R"({ "store": "shop" })", "store: expected an object"},
        {R"({ "store": { "gamePage": "ftp://files.example.com/torvane" } })",
         R"(store.gamePage: expected an http or https address, got "ftp://files.example.com/torvane")"},
    };
    tv::TempFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Create("torvane-services-", error)) << error;
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives a case its own path. When text is null nothing is written there, so
        // the load meets a file that does not exist.
        const std::filesystem::path file = folder.path() / ("services" + std::to_string(++n));
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load begins.
        if (c.text) std::ofstream(file) << c.text;
        PlatformWorld w;
        const ServiceSettings s = ServiceSettings::Load(file);
        // The whole list is compared, so a second error from the same file would fail as well. For
        // 0.5 seconds, below the lower limit of 1, the one line names the file, the field, the
        // range and the value received.
        const std::vector<std::string> expected = {file.string() + ": " + c.error};
        EXPECT_EQ(w.Messages(tv::LogLevel::Error), expected);
        EXPECT_EQ(s.videoSeconds, ServiceSettings{}.videoSeconds) << c.error;
        EXPECT_TRUE(s.storeGamePage.empty()) << c.error;
        if (c.kept) {
            EXPECT_EQ(s.*c.kept, "b") << c.error;
        }
    }
}

// The text ends with two braces still open, after a complete banner identifier. That identifier
// must stay empty in the result: a file that does not parse contributes nothing, unlike one with a
// single bad field.
TEST(ServiceSettingsTest, BrokenJsonSaysWhere) {
    tv::TempFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Create("torvane-services-", error)) << error;
    const std::filesystem::path file = folder.path() / "services.json";
    std::ofstream(file) << "{ \"banner\": { \"androidAppId\": \"b\" ";
    PlatformWorld w;
    const ServiceSettings s = ServiceSettings::Load(file);
    const auto errors = w.Messages(tv::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with(file.string() + ": ")) << errors[0];
    EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];
    EXPECT_TRUE(s.bannerAndroidId.empty());
}

// Stage leaves its identifiers unset and gets those of the fixture's settings file, while Menu has
// a key of its own that must win. The second check also shows that the instance now refers to the
// manager of the newly loaded scene.
TEST(ServiceSettingsTest, ScenesTakeTheBuildsIdentifiersUnlessTheySetTheirOwn) {
    PlatformWorld w;
    w.Load("Stage");
    EXPECT_EQ(game::TzAdManager::Instance->AndroidKey, "fixture-video");
    EXPECT_EQ(game::TzAdManager::Instance->iOSKey, "fixture-video-ios");
    EXPECT_EQ(w.Find<game::GoogleAdMobManager>("Banner")->AndroidID, "fixture-banner");
    EXPECT_EQ(game::GPGSIds::leaderboard_best_scores(), "FIXTUREBOARD000001");
    w.Load("Menu");
    EXPECT_EQ(game::TzAdManager::Instance->AndroidKey, "menu-video");
}

}  // namespace
