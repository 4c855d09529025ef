// Every input kept under tests/fuzz/corpus (the seeds, and whatever the fuzzers found), run
// through its target again: the fuzzers need clang, their findings must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryKeptInputKeepsItsTargetsPromises) {
    for (const fuzz::Target& target : fuzz::Targets()) {
        const fs::path folder = fs::path(TORVANE_FUZZ_CORPUS) / target.name;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        EXPECT_GE(files.size(), 3u) << folder << ": seeds for every target";
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            fuzz::SetReplaying(file.string());
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0) << file;
        }
        fuzz::SetReplaying({});
    }
}

}  // namespace
