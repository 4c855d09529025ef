#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FileLines.h"

namespace systest {

// What one run of the game's binary left behind.
struct BinaryResult {
    int exitCode = -1;     // -1 when it was killed: a crash, or its time limit gone by
    std::string out, err;  // everything it wrote on stdout and stderr
};

// Runs the torvane binary of this build with these arguments and waits for it. The child gets
// a private XDG_DATA_HOME (under `home`) so that nothing a test does reaches the real user's
// save, plus the extra environment given. A run still going after timeLimitSeconds of real time
// is killed.
BinaryResult RunBinary(const std::vector<std::string>& args, const std::filesystem::path& home,
                       const std::vector<std::pair<std::string, std::string>>& env = {},
                       unsigned timeLimitSeconds = 30);

using testsupport::ReadLines;

}  // namespace systest
