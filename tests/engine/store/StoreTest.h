/*
 * Gives each store test a folder of its own and collects the error and warning lines logged while
 * it runs. The log capture is static and holds this fixture's pointer, so every SetUp needs its
 * TearDown. Neither one empties errors_ or warnings_; a test that repeats the pair must clear them
 * itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// A fresh folder for each test's save files, and the error and warning lines the store
// wrote meanwhile.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torvane-store-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so the string must be writable and
        // is read only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        tv::Log::SetCapture([this](tv::LogLevel level, std::string_view line) {
            if (level == tv::LogLevel::Error) errors_.emplace_back(line);
            if (level == tv::LogLevel::Warning) warnings_.emplace_back(line);
        });
        tv::Log::ResetOnce();
    }
    void TearDown() override {
        tv::Log::SetCapture(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path SaveFile() const { return folder_ / "save.db"; }

    // Binary mode and truncation leave exactly these bytes in the file, zeros and line ends
    // included.
    static void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};
