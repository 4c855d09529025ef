#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The lines of a log, trace or script file; none when it is missing.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace testsupport
