#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// `torvane prefs [--data-dir DIR] list | get KEY | set KEY int|string VALUE | delete KEY |
// clear`: reads and edits the save file from a shell. Keys print as
// "key<TAB>int|string<TAB>value" lines, with backslash, tab, newline, carriage return and
// other control bytes written as \\, \t, \n, \r and \xHH so that one key is one line.
class PrefsCommand {
public:
    // dataDir is the --data-dir value, empty for the user's data folder; args are the verb
    // and its words. Returns 0 when done, 1 for a missing key or a save file that cannot be
    // used, 2 for bad arguments (with the usage).
    static int Run(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);
    static std::string_view Usage();
};

}  // namespace tv
