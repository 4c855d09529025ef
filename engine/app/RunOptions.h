#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace tv {

// One run of the game as the command line asks for it. Empty strings and unset values mean
// "as usual": the boot scene, the user's data folder, the configured content.
struct RunOptions {
    std::string scene;
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;
    std::optional<double> seconds;
    std::optional<uint64_t> frames;
    std::string inputFile;
    bool autoplay = false;
    std::string logFile;
    LogLevel logLevel = LogLevel::Info;
    std::string traceFile;
    std::string dataDir;
    std::string deviceLanguage;
    std::string contentDir;
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::string frameStatsFile;
};

}  // namespace tv
