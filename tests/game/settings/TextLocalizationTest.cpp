/*
 * Checks that the texts of a scene follow the chosen language, both when the scene loads and when
 * the player picks another one. Boot is loaded first because it provides the settings object that
 * the texts depend on; Menu then brings the texts. A pick goes through a shared event, and the
 * language is changed and stored only when some text is listening. The log lines written by the
 * texts serve as a count of how many were set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/CommonFunc.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using game::CommonFunc;
using settingstest::SettingsWorld;
using testing::ElementsAre;
using testing::IsEmpty;

// The order matches the title, newGame and continueText fields below, since ExpectShown pairs them
// by index.
constexpr const char* kTexts[] = {"Canvas/Title", "Canvas/NewGame", "Canvas/Continue"};

// A row ties a language code to the expected wording. FR and jp have no wording of their own and
// read as US, which also shows that codes are compared with regard to case.
struct Shown {
    const char* lang;
    const char* title;
    const char* newGame;
    const char* continueText;
};
// What the menu fixture's three texts read for a language code.
constexpr Shown kShown[] = {
    {"US", "Zombie Road", "New Game", "Continue"},
    {"KR", "좀비 로드", "새 게임", "이어하기"},
    {"JP", "ゾンビロード", "ニューゲーム", "コンティニュー"},
    {"CN", "僵尸之路", "新游戏", "继续"},
    {"FR", "Zombie Road", "New Game", "Continue"},
    {"jp", "Zombie Road", "New Game", "Continue"},
};

void ExpectShown(const SettingsWorld& w, const Shown& s) {
    EXPECT_EQ(w.ShownText(kTexts[0]), s.title);
    EXPECT_EQ(w.ShownText(kTexts[1]), s.newGame);
    EXPECT_EQ(w.ShownText(kTexts[2]), s.continueText);
}

// Keeps the lines of the localized texts alone, so that other information in the log does not
// disturb the count.
std::vector<std::string> SetTextLines(const SettingsWorld& w) {
    std::vector<std::string> out;
    for (const std::string& line : w.Messages(tv::LogLevel::Info))
        if (line.starts_with("[TextLocalization]")) out.push_back(line);
    return out;
}

TEST(TextLocalization, ShowsTheStoredLanguageBeforeTheFirstFrame) {
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.lang);
        SettingsWorld w;
        w.Store().SetString("Language", s.lang);
        w.Load("Boot");
        w.Load("Menu");
        w.Frames();

        ExpectShown(w, s);
        const std::string line = std::string("[TextLocalization] SetText: ") + s.lang;
        // Three equal lines mean that the three texts were set once each. The line carries the
        // stored code even where the wording falls back, so jp is logged as jp.
        EXPECT_THAT(SetTextLines(w), ElementsAre(line, line, line));
        EXPECT_EQ(CommonFunc::Instance->CurrentLang, s.lang);
        EXPECT_EQ(w.Store().GetString("Language"), s.lang);
    }
}

TEST(TextLocalization, APickSwitchesEveryTextAndReplacesTheStoredLanguage) {
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.lang);
        SettingsWorld w;
        // The start is FR, a code without wording of its own, so a pick of US has to change the
        // stored value although the texts look the same before and after.
        w.Store().SetString("Language", "FR");
        w.Load("Boot");
        w.Load("Menu");
        w.Frames();
        w.log.clear();

        // No frame runs after the pick: texts, field and store must all have changed by the time
        // this call returns.
        CommonFunc::Instance->EventChangeLang(s.lang);

        ExpectShown(w, s);
        const std::string line = std::string("[TextLocalization] SetText: ") + s.lang;
        EXPECT_THAT(SetTextLines(w), ElementsAre(line, line, line));
        EXPECT_EQ(CommonFunc::Instance->CurrentLang, s.lang);
        EXPECT_EQ(w.Store().GetString("Language"), s.lang);
    }
}

// The listener list is shared by all worlds and scenes. In the second case the menu's texts have
// come and gone, and a count of 0 proves that they left the list. With nobody listening the pick
// of JP is dropped, and KR stays both current and stored.
TEST(TextLocalization, APickWithNoTextListeningChangesNothing) {
    const std::vector<std::string> scenesBeforePick[] = {
        {"Boot"}, {"Boot", "Menu", "Empty"},  // the menu's texts went with their scene
    };
    for (const auto& scenes : scenesBeforePick) {
        SCOPED_TRACE(scenes.back());
        SettingsWorld w("Korean");
        for (const std::string& scene : scenes) {
            w.Load(scene);
            w.Frames();
        }
        w.log.clear();

        CommonFunc::Instance->EventChangeLang("JP");

        EXPECT_EQ(CommonFunc::OnChangeLang.Count(), 0u);
        EXPECT_EQ(CommonFunc::Instance->CurrentLang, "KR");
        EXPECT_EQ(w.Store().GetString("Language"), "KR");
        EXPECT_THAT(w.log, IsEmpty());
    }
}

TEST(TextLocalization, WidgetsWithoutTheirTextLogOnceAndStayInert) {
    SettingsWorld w;
    w.Load("Boot");
    w.Load("Bare");
    // Three frames would bring out an error repeated per frame; one line for each widget is
    // expected. The later pick of KR also has no effect, because a widget without its text does
    // not listen.
    w.Frames(3);
    CommonFunc::Instance->EventChangeLang("KR");

    EXPECT_THAT(
        w.Messages(tv::LogLevel::Error),
        ElementsAre("[TextLocalization] GetText not found", "[VersionText] GetText is not found."));
    EXPECT_THAT(SetTextLines(w), IsEmpty());
    EXPECT_EQ(CommonFunc::Instance->CurrentLang, "US");
}

TEST(VersionText, ShowsTheApplicationVersion) {
    SettingsWorld w;
    w.Load("Boot");
    w.Load("Menu");
    // The text is still empty straight after loading and is filled in when the first frame runs.
    EXPECT_EQ(w.ShownText("Canvas/Version"), "");
    w.Frames();
    EXPECT_EQ(w.ShownText("Canvas/Version"), std::string("Ver: ") + settingstest::kVersion);
}

}  // namespace
