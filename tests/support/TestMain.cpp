#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the terminal for gtest's own output.
    tv::Log::SetLevel(tv::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
