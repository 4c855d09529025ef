/*
 * Checks how the save folder is chosen from an override, XDG_DATA_HOME and the home folder, and
 * how it is then created on disk. Locate is tested with plain strings, so the process environment
 * plays no part.
 */
#include "engine/store/DataFolder.h"

#include <string>

#include "tests/engine/store/StoreTest.h"

namespace {

using tv::DataFolder;
using DataFolderTest = StoreTest;

TEST_F(DataFolderTest, TheOverrideWinsThenXdgDataHomeThenHome) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;  // empty: no folder, with an error
    };
    // An override is used as given, even a relative one, and gets no "torvane" appended. A
    // relative XDG path is passed over in favour of home.
    const Case cases[] = {
        {"/games/saves", "/xdg", "/home/p", "/games/saves"},
        {"relative/saves", "", "", "relative/saves"},
        {"", "/xdg", "/home/p", "/xdg/torvane"},
        {"", "", "/home/p", "/home/p/.local/share/torvane"},
        {"", "not/absolute", "/home/p", "/home/p/.local/share/torvane"},
        {"", "", "", ""},
        {"", "not/absolute", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overrideDir) + "|" + c.xdg + "|" + c.home);
        std::string error;
        const std::filesystem::path got = DataFolder::Locate(c.overrideDir, c.xdg, c.home, error);
        EXPECT_EQ(got, std::filesystem::path(c.expected));
        // An error is expected exactly when no folder is.
        EXPECT_EQ(error.empty(), *c.expected != '\0') << error;
    }
}

TEST_F(DataFolderTest, CreateMakesParentsAndNamesAFolderItCannotMake) {
    std::string error;
    const std::filesystem::path deep = folder_ / "a" / "b" / "torvane";
    EXPECT_TRUE(DataFolder::Create(deep, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Creating a folder that already exists counts as success.
    EXPECT_TRUE(DataFolder::Create(deep, error));
    EXPECT_EQ(DataFolder::SaveFile(deep), deep / "save.db");

    // A plain file cannot be a parent folder, which makes Create fail.
    WriteFile(folder_ / "file", "x");
    EXPECT_FALSE(DataFolder::Create(folder_ / "file" / "torvane", error));
    EXPECT_NE(error.find((folder_ / "file" / "torvane").string()), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

}  // namespace
