/*
 * Runs the prefs command against real save files in a temporary folder and compares its exit code,
 * output and error text with what a table expects. The cases are separate: each gets its own
 * folder with a copy of one seeded database, so an edit in one can't change the next. After the
 * command under test, a second run with `list` reads the file back and shows what was really kept.
 * The last test covers the folder itself: one that has yet to be made, and a path that is taken by
 * a plain file.
 */
#include "engine/store/PrefsCommand.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"
#include "tests/engine/store/StoreTest.h"

namespace {

using PrefsCommandTest = StoreTest;

// The codes in use are 0 for done, 1 when the key is absent, and 2 for a command line that can't
// be understood. A row with code 1 or 2 expects the seeded entries to be unchanged.
struct PrefsCase {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string errHas;     // a part of what goes to err; empty: nothing may go there
    std::string listAfter;  // what `list` prints afterwards
};

// One line per entry: key, kind and value with tabs between, in key order. The keys and values
// must match those stored into seeded.db below.
const std::string kSeeded = "Enegy\tint\t200\nLanguage\tstring\tKR\n";

TEST_F(PrefsCommandTest, VerbsPrintEditAndRejectAsTheTableSays) {
    const std::string usage(tv::PrefsCommand::Usage());
    // Tabs, line breaks and backslashes are printed as escapes, so an entry stays one line of
    // three fields: the value `q\` is listed as `q\\`. The integer rows sit on the upper limit:
    // 2147483647 is stored and 2147483648 is refused, as are a leading blank and an empty word. An
    // empty string value is allowed.
    const std::vector<PrefsCase> cases = {
        {{"list"}, 0, kSeeded, "", kSeeded},
        {{"get", "Enegy"}, 0, "Enegy\tint\t200\n", "", kSeeded},
        {{"get", "Language"}, 0, "Language\tstring\tKR\n", "", kSeeded},
        {{"get", "Graphics"}, 1, "", "no key \"Graphics\"", kSeeded},
        {{"set", "Graphics", "int", "-2"},
         0,
         "",
         "",
         "Enegy\tint\t200\nGraphics\tint\t-2\n"
         "Language\tstring\tKR\n"},
        {{"set", "Language", "string", "J P\tq\\"},
         0,
         "",
         "",
         "Enegy\tint\t200\nLanguage\tstring\tJ P\\tq\\\\\n"},
        {{"set", "Enegy", "string", ""}, 0, "", "", "Enegy\tstring\t\nLanguage\tstring\tKR\n"},
        {{"set", "line\nbreak", "int", "2147483647"},
         0,
         "",
         "",
         kSeeded + "line\\nbreak\tint\t2147483647\n"},
        {{"delete", "Enegy"}, 0, "", "", "Language\tstring\tKR\n"},
        {{"delete", "Graphics"}, 1, "", "no key \"Graphics\"", kSeeded},
        {{"clear"}, 0, "", "", ""},
        {{}, 2, "", "prefs: no verb given\n" + usage, kSeeded},
        {{"lsit"}, 2, "", "prefs: unknown verb \"lsit\"\n" + usage, kSeeded},
        {{"get"}, 2, "", "prefs: get needs a KEY\n" + usage, kSeeded},
        {{"delete"}, 2, "", "prefs: delete needs a KEY", kSeeded},
        {{"set", "Graphics", "int"}, 2, "", "prefs: set needs a KEY, a kind", kSeeded},
        {{"set", "Graphics", "int", "1.5"}, 2, "", "\"1.5\" is not a 32-bit integer", kSeeded},
        {{"set", "Graphics", "int", "2147483648"}, 2, "", "not a 32-bit integer", kSeeded},
        {{"set", "Graphics", "int", " 1"}, 2, "", "not a 32-bit integer", kSeeded},
        {{"set", "Graphics", "int", ""}, 2, "", "\"\" is not a 32-bit integer", kSeeded},
        {{"set", "Graphics", "float", "1"},
         2,
         "",
         "kind must be int or string, not \"float\"",
         kSeeded},
        {{"list", "all"}, 2, "", "prefs: too many words after list: \"all\"", kSeeded},
        {{"get", "Enegy", "Language"}, 2, "", "too many words after get: \"Language\"", kSeeded},
        {{"set", "a", "int", "1", "2"}, 2, "", "too many words after set: \"2\"", kSeeded},
        {{"clear", "now"}, 2, "", "too many words after clear", kSeeded},
    };
    const std::filesystem::path seeded = folder_ / "seeded.db";
    {
        // The block closes the database before the loop copies it. Only the main file is copied,
        // so rows still waiting in a write-ahead log next to it would be missing from the copies.
        tv::SaveDatabase db(seeded);
        tv::PersistentStore store(db);
        store.SetInt("Enegy", 200);
        store.SetString("Language", "KR");
    }
    int index = 0;
    for (const PrefsCase& c : cases) {
        const std::filesystem::path dir = folder_ / ("case" + std::to_string(index++));
        std::string joined;
        // Brackets make empty and blank words visible in a failure message, as in `[set]
        // [Graphics] [int] []`.
        for (const std::string& a : c.args)
            joined += "[" + a + "] ";
        SCOPED_TRACE(joined);
        std::filesystem::create_directory(dir);
        // Run is given the folder and not the file, so the copy must have the name the command
        // opens inside it.
        std::filesystem::copy_file(seeded, dir / "save.db");
        std::ostringstream out, err;
        EXPECT_EQ(tv::PrefsCommand::Run(dir, c.args, out, err), c.code);
        EXPECT_EQ(out.str(), c.out);
        // An empty errHas needs its own branch: searching for an empty string succeeds at position
        // 0, so the other check would pass whatever was printed.
        if (c.errHas.empty())
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
        std::ostringstream listed, listErr;
        EXPECT_EQ(tv::PrefsCommand::Run(dir, {"list"}, listed, listErr), 0);
        EXPECT_EQ(listed.str(), c.listAfter);
    }
    // Bad words and absent keys are answered on the err stream alone; no error line may reach the
    // engine log.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsCommandTest, MakesAMissingDataFolderAndReportsOneItCannotUse) {
    // Two levels are missing here, so making just the last folder would not be enough.
    const std::filesystem::path fresh = folder_ / "new" / "torvane";
    std::ostringstream out, err;
    EXPECT_EQ(tv::PrefsCommand::Run(fresh, {"set", "ClearStage", "int", "3"}, out, err), 0);
    EXPECT_TRUE(std::filesystem::exists(fresh / "save.db"));
    EXPECT_EQ(tv::PrefsCommand::Run(fresh, {"get", "ClearStage"}, out, err), 0);
    // Both runs wrote to the same stream, so this also shows that the successful `set` printed
    // nothing.
    EXPECT_EQ(out.str(), "ClearStage\tint\t3\n");

    // A plain file where the folder should be gives code 1, not 2: the words were fine, the place
    // was not.
    WriteFile(folder_ / "blocker", "");
    std::ostringstream out2, err2;
    EXPECT_EQ(tv::PrefsCommand::Run(folder_ / "blocker", {"list"}, out2, err2), 1);
    EXPECT_EQ(err2.str(), "prefs: data folder " + (folder_ / "blocker").string() +
                              " is a file, not a folder\n");
}

}  // namespace
