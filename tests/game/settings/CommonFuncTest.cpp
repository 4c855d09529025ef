/*
 * Checks how the game picks its language and records the cleared stage, and what it does when
 * there is no store. The table test calls the mapping directly; the others run the component, most
 * of them in a SettingsWorld whose in-memory store can be filled before a scene is loaded. The
 * component reads that store as its scene loads, so anything a case wants found there must be
 * written before Load. Results are then read from the live component, from the raw store entry and
 * from the captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "game/services/CommonFunc.h"
#include "game/services/LanguageTable.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using game::CommonFunc;
using settingstest::SettingsWorld;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Names and locale codes go through the same function. Only the language part of a locale decides,
// so "zh_TW" and "zh-Hans" both give CN, and whatever is not Korean, Japanese or Chinese falls
// back to US.
TEST(LanguageTable, MapsTheDeviceLanguageByNameOrLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"Korean", "KR"},
        {"Japanese", "JP"},
        {"Chinese", "CN"},
        {"ChineseSimplified", "CN"},
        {"ChineseTraditional", "CN"},
        {"Traditional Chinese", "CN"},
        {"English", "US"},
        {"French", "US"},
        {"Esperanto", "US"},
        {"Unknown", "US"},
        {"", "US"},
        {"ko_KR", "KR"},
        {"ko", "KR"},
        {"ja", "JP"},
        {"ja_JP.UTF-8", "JP"},
        {"zh_TW", "CN"},
        {"zh-Hans", "CN"},
        {"zh", "CN"},
        {"fr-FR", "US"},
        {"en_US", "US"},
    };
    for (const auto& [device, code] : cases)
        EXPECT_EQ(game::LanguageTable::CodeForDevice(device), code) << device;
}

// A stored string wins over the device and is not checked against the known codes: "FR" stays "FR"
// on a Korean device. Without one, the device language is mapped, stored and named in a single
// warning.
TEST(CommonFunc, FirstStartDetectsTheLanguageLaterStartsKeepTheStoredOne) {
    enum class Stored { None, String, Int };
    struct Case {
        const char* device;
        Stored stored;
        const char* storedValue;
        const char* current;
        const char* named;  // the device language the warning names; null: no warning
    };
    const Case cases[] = {
        {"ChineseTraditional", Stored::None, "", "CN", "ChineseTraditional"},
        {"French", Stored::None, "", "US", "French"},
        {"ko_KR", Stored::None, "", "KR", "Korean"},
        {"ja", Stored::None, "", "JP", "Japanese"},
        {"Klingon", Stored::None, "", "US", "Klingon"},
        {"Korean", Stored::String, "FR", "FR", nullptr},
        {"Korean", Stored::String, "JP", "JP", nullptr},
        {"Korean", Stored::String, "", "", nullptr},
        // A number under the language key is damage: detected again and stored as a string.
        {"Japanese", Stored::Int, "3", "JP", "Japanese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + c.storedValue);
        SettingsWorld w(c.device);
        if (c.stored == Stored::String) w.Store().SetString("Language", c.storedValue);
        if (c.stored == Stored::Int) w.Store().SetInt("Language", std::stoi(c.storedValue));
        // The store has to be filled by now, because the component chooses its language during
        // this load.
        w.Load("Boot");

        ASSERT_TRUE(CommonFunc::Instance);
        EXPECT_EQ(CommonFunc::Instance->CurrentLang, c.current);
        // Find gives the entry with its kind, so the number case can show that the integer was
        // replaced by a string and not merely read as one.
        const auto kept = w.Store().Find("Language");
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->kind, tv::StoreKind::String);
        EXPECT_EQ(kept->stringValue, c.current);
        const auto warnings = w.Messages(tv::LogLevel::Warning);
        if (c.named) {
            // The warning carries the resolved language name, not the raw locale: "ko_KR" is
            // reported as Korean, while an unknown "Klingon" appears as given.
            EXPECT_THAT(warnings, ElementsAre(HasSubstr(c.named)));
            EXPECT_THAT(warnings[0], testing::StartsWith("[CommonFunc] "));
        } else {
            EXPECT_THAT(warnings, IsEmpty());
        }
    }
}

// Saved data lives under these exact names, "Enegy" included. Changing a default would make
// existing saves unreachable.
TEST(CommonFunc, KeyFieldsDefaultToTheStoredKeyNames) {
    const CommonFunc defaults;
    EXPECT_EQ(defaults.KeyClearStage, "ClearStage");
    EXPECT_EQ(defaults.KeyLanguage, "Language");
    EXPECT_EQ(defaults.KeySaveScore, "SaveScore");
    EXPECT_EQ(defaults.KeyEnegy, "Enegy");
    EXPECT_EQ(defaults.CurrentLang, "US");
}

TEST(CommonFunc, ClearStageRecordsTheStageWithTenKeptAsOne) {
    SettingsWorld w;
    w.Load("Boot");
    CommonFunc& settings = *CommonFunc::Instance;

    EXPECT_EQ(settings.GetClearStage(), 0);
    // Reading the record must not create it.
    EXPECT_FALSE(w.Store().HasKey("ClearStage"));

    // The order matters: 1 after 9 and 2 after 11 show that the last stage saved is kept, not the
    // highest one reached.
    const std::pair<int, int> cases[] = {{9, 9}, {10, 1}, {1, 1}, {11, 11}, {2, 2}};
    for (const auto& [stage, kept] : cases) {
        settings.SaveClearStage(stage);
        EXPECT_EQ(w.Store().GetInt("ClearStage", -1), kept) << stage;
        EXPECT_EQ(settings.GetClearStage(), kept) << stage;
    }
}

TEST(CommonFunc, ALaterCopyDestroysItsOwnObjectAndTheFirstStays) {
    SettingsWorld w("Korean");
    w.Load("Boot");
    CommonFunc* first = CommonFunc::Instance.Get();
    ASSERT_NE(first, nullptr);

    w.Load("Menu");
    // Gives the copy's destruction time to be carried out before the lookups below.
    w.Frames(2);

    EXPECT_EQ(CommonFunc::Instance.Get(), first);
    EXPECT_EQ(first->CurrentLang, "KR");
    EXPECT_NE(w.world.Find("Settings"), nullptr);
    EXPECT_EQ(w.world.Find("Settings Copy", true), nullptr);
    EXPECT_EQ(w.world.Find("Settings Copy/Child", true), nullptr);
    // The copy never ran: it neither detected a language nor wrote under its own key.
    EXPECT_FALSE(w.Store().HasKey("CopyLanguage"));
    // The one warning is the first component's own detection; a copy that ran would have added a
    // second.
    EXPECT_EQ(w.Messages(tv::LogLevel::Warning).size(), 1u);
}

TEST(CommonFunc, WithoutAStoreTheLanguageIsStillDetectedForTheRun) {
    // This test builds its world by hand, so it also resets and captures the log itself.
    tv::Log::ResetOnce();
    std::vector<std::string> errors;
    tv::Log::SetCapture([&](tv::LogLevel level, std::string_view line) {
        if (level == tv::LogLevel::Error) errors.emplace_back(line.substr(line.find("[")));
    });
    {
        // The inner block ends the world while the capture is still in place, so lines logged
        // during teardown count too.
        tv::World world;
        // Must come before the component, which asks for the device language as soon as it is
        // added.
        world.AddSystem<tv::AppInfo>("1.0", "Japanese", false);
        auto* settings = world.CreateObject("Settings").AddComponent<CommonFunc>();
        EXPECT_EQ(settings->CurrentLang, "JP");
        settings->SaveLanguage("KR");
        settings->SaveClearStage(3);
        EXPECT_EQ(settings->CurrentLang, "KR");
        // The stage is read back from the store, so without one the 3 is lost, while the language
        // survives in its field.
        EXPECT_EQ(settings->GetClearStage(), 0);
    }
    tv::Log::SetCapture(nullptr);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("[CommonFunc] no persistent store")));
}

}  // namespace
