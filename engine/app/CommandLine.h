#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/RunOptions.h"

namespace tv {

// The binary's command line: a run of the game (the options of RunOptions), or one of the
// subcommands `prefs ...` and `check-content`, or --help.
class CommandLine {
public:
    enum class Mode { Run, Help, Prefs, CheckContent };

    // The arguments after the program's name. False, with one line saying what is wrong,
    // for a bad command line.
    bool Parse(const std::vector<std::string>& args, std::string& error);

    Mode mode() const { return mode_; }
    const RunOptions& run() const { return run_; }
    // The data folder override of `prefs` (--data-dir) and its verb with the verb's words.
    const std::string& prefsDataDir() const { return run_.dataDir; }
    const std::vector<std::string>& prefsArgs() const { return prefsArgs_; }
    // The content folder override of `check-content` (--content).
    const std::string& contentDir() const { return run_.contentDir; }

    static std::string Usage();

private:
    // Each returns false with error set.
    bool ParseWords(const std::vector<std::string>& args, std::string& error);
    bool ParseRun(const std::vector<std::string>& args, size_t first, std::string& error);
    bool ParsePrefs(const std::vector<std::string>& args, std::string& error);
    bool ParseCheckContent(const std::vector<std::string>& args, std::string& error);
    bool SetOption(std::string_view name, const std::string& value, std::string& error);
    bool CheckScreenshot(std::string& error) const;
    static bool TakesValue(std::string_view name);
    static bool IsFlag(std::string_view name);

    Mode mode_ = Mode::Run;
    RunOptions run_;
    std::vector<std::string> prefsArgs_;
    std::vector<std::string> seen_;
};

}  // namespace tv
