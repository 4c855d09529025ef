/*
 * Pins down how the app reads the device language and how it opens web addresses. The language
 * checks run from a raw locale string, through the environment variables that can hold one, to
 * names typed by a user. The address checks go from the test of the text, through the search for
 * the opener program, to AppInfo::OpenUrl, which traces or refuses. PATH and the log capture
 * belong to the whole process, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/app/DeviceLanguage.h"
#include "engine/app/TempFolder.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

TEST(DeviceLanguage, NamesTheLanguageOfALocale) {
    // The text before the first separator picks the language. Chinese also needs a region or
    // script: zh_SG gives the simplified name, zh-Hant-HK the traditional one, and a bare zh stays
    // plain "Chinese". In a colon list such as ko:en_US the first entry counts.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "Korean"},
        {"ja_JP", "Japanese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"en_US.UTF-8", "English"},
        {"de_DE@euro", "German"},
        {"pt_BR", "Portuguese"},
        {"ko:en_US", "Korean"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(tv::DeviceLanguage::FromLocale(locale), name) << locale;
}

TEST(DeviceLanguage, TakesTheFirstLocaleVariableThatIsSet) {
    std::map<std::string, std::string> env;
    // Stands in for the real environment, so the machine's own locale has no say. As with the C
    // function, a missing variable is a null pointer, while one that is set but empty is an empty
    // string.
    auto getenv = [&env](const char* var) -> const char* {
        const auto it = env.find(var);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "Unknown");
    // The variables are added from the weakest to the strongest, and the earlier ones stay set, so
    // each changed answer shows that the newcomer outranks them: LANG, then LC_MESSAGES, LC_ALL
    // and LANGUAGE.
    env["LANG"] = "fr_FR.UTF-8";
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "French");
    env["LC_MESSAGES"] = "ja_JP.UTF-8";
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "Japanese");
    env["LC_ALL"] = "zh_TW.UTF-8";
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "ChineseTraditional");
    env["LANGUAGE"] = "";  // set but empty counts as unset
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "ChineseTraditional");
    env["LANGUAGE"] = "ko:ja";
    EXPECT_EQ(tv::DeviceLanguage::FromEnvironment(getenv), "Korean");
}

TEST(DeviceLanguage, NormalizesNamesFromTheCommandLine) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Korean", "Korean", true},
        {"korean", "Korean", true},
        {"Simplified Chinese", "ChineseSimplified", true},
        {"chinese_traditional", "ChineseTraditional", true},
        {"ja_JP", "Japanese", true},
        {"Klingon", "Klingon", false},
    };
    for (const auto& [given, name, known] : cases) {
        // Starts as the opposite of the expected answer, so a Normalize that never writes the flag
        // fails the case.
        bool isKnown = !known;
        EXPECT_EQ(tv::DeviceLanguage::Normalize(given, isKnown), name);
        EXPECT_EQ(isKnown, known) << given;
    }
}

TEST(UrlOpener, AcceptsOnlyPlainWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/app?id=1", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(tv::UrlOpener::IsWebAddress(address), ok) << address;
}

TEST(UrlOpener, TheOpenerComesFromTheSystemFoldersNeverFromPath) {
    tv::TempFolder scratch;
    std::string error;
    ASSERT_TRUE(scratch.Create("torvane-opener-", error)) << error;
    const std::filesystem::path fake = scratch.path() / "fake", plain = scratch.path() / "plain";
    // Both folders hold the same script and differ only in its mode: 0755 can be executed, 0644
    // cannot. The second must be passed over although a file of the right name is there.
    for (const auto& [folder, mode] : {std::pair{fake, 0755}, std::pair{plain, 0644}}) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "xdg-open") << "#!/bin/sh\ntouch \"$0.ran\"\n";
        chmod((folder / "xdg-open").c_str(), static_cast<mode_t>(mode));
    }
    EXPECT_EQ(tv::UrlOpener::FindOpener({fake.string()}), (fake / "xdg-open").string());
    EXPECT_EQ(tv::UrlOpener::FindOpener({plain.string(), "/nonexistent"}), "");

    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", fake.c_str(), 1);
    const std::string found = tv::UrlOpener::FindOpener(tv::UrlOpener::SystemFolders());
    // Either result is fine, as not every machine has xdg-open. What must not come back is the
    // script in the fake folder, which is all that PATH holds here.
    EXPECT_TRUE(found.empty() || found == "/usr/bin/xdg-open" || found == "/bin/xdg-open") << found;
    // Where the system has none, nothing is started at all, whatever PATH holds.
    if (found.empty()) {
        // Launch is tried only where no opener was found, so running the tests does not open a
        // browser.
        EXPECT_FALSE(tv::UrlOpener::Launch("https://example.com", error));
        EXPECT_EQ(error, "no xdg-open in /usr/bin or /bin");
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(AppInfo, OpenUrlTracesWebAddressesAndRefusesTheRest) {
    tv::World world;
    std::vector<std::string> trace, warnings;
    world.trace().SetCapture([&](std::string_view line) { trace.emplace_back(line); });
    tv::Log::SetCapture([&](tv::LogLevel level, std::string_view line) {
        if (level == tv::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto& info = world.AddSystem<tv::AppInfo>("1.2.3", "Korean", false);
    EXPECT_EQ(info.version(), "1.2.3");
    EXPECT_EQ(info.deviceLanguage(), "Korean");
    EXPECT_TRUE(info.OpenUrl("https://example.com/torvane"));
    EXPECT_FALSE(info.OpenUrl("file:///etc/passwd"));
    // The capture refers to local variables of this test and would outlive them if it stayed in
    // place.
    tv::Log::SetCapture(nullptr);
    // Comparing the whole list also shows that the refused address left no trace line.
    EXPECT_EQ(trace, std::vector<std::string>{"0.000 url https://example.com/torvane"});
    EXPECT_EQ(warnings, std::vector<std::string>{"0.000 W [AppInfo] OpenUrl refused "
                                                 "\"file:///etc/passwd\": only http and https "
                                                 "addresses open"});
}

}  // namespace
