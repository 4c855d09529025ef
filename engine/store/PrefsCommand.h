#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PersistentStore.h"

namespace tv {

// `torvane prefs [--data-dir DIR] list | get KEY | set KEY int|string VALUE | delete KEY |
// clear`: reads and edits the save file from a shell. Keys print as
// "key<TAB>int|string<TAB>value" lines, with backslash, tab, newline, carriage return and
// other control bytes written as \\, \t, \n, \r and \xHH so that one key is one line.
class PrefsCommand {
public:
    // dataDir is the --data-dir value, empty for the user's data folder; args are the verb
    // and its words. Returns 0 when done, 1 for a missing key or a save file that cannot be
    // used, 2 for bad arguments (with the usage). list and get never change anything on
    // disk: a damaged file is reported (exit 1), not moved aside.
    static int Run(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);
    static std::string_view Usage();

    enum class Verb { List, Get, Set, Delete, Clear };
    struct Request {
        Verb verb = Verb::List;
        std::string key;
        StoreKind kind = StoreKind::Int;
        int intValue = 0;
        std::string stringValue;
    };

private:
    // list and get: the file is only read, never made, changed or moved, damaged or not.
    static int Inspect(const std::filesystem::path& dataDir, const Request& request,
                       std::ostream& out, std::ostream& err);
    static int Change(const std::filesystem::path& dataDir, const Request& request,
                      std::ostream& out, std::ostream& err);
};

}  // namespace tv
