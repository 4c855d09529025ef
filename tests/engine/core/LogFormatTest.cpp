// Formatted log lines come out whole whatever their length: short ones are formatted on the
// stack, longer ones again on the heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(LogFormat, WritesTheWholeMessageAtEveryLength) {
    std::vector<std::string> lines;
    tv::Log::SetCapture([&](tv::LogLevel, std::string_view line) { lines.emplace_back(line); });
    tv::Log::SetLevel(tv::LogLevel::Info);
    for (const size_t length : {0u, 1u, 480u, 499u, 500u, 501u, 4000u}) {
        lines.clear();
        const std::string name(length, 'z');
        tv::Log::Warning("[Spawn] {} at {:.2f}", name, 1.5);
        ASSERT_EQ(lines.size(), 1u) << length;
        EXPECT_EQ(lines[0], "0.000 W [Spawn] " + name + " at 1.50") << length;
    }
    tv::Log::SetLevel(tv::LogLevel::Warning);
    tv::Log::SetCapture({});
}

}  // namespace
