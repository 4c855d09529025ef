#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/AppConfig.h"

namespace tv {

class CommandLine;

// The binary: reads the command line and runs the game (in a window or headless), or one of the
// subcommands `prefs` and `check-content`.
class Application {
public:
    explicit Application(AppConfig config) : config_(std::move(config)) {}

    int Run(int argc, char** argv);
    // The arguments after the program's name; what the binary prints goes to out and err.
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    const AppConfig& config() const { return config_; }

private:
    int RunPrefs(const CommandLine& line, std::ostream& out, std::ostream& err) const;
    int RunCheckContent(const CommandLine& line, std::ostream& out, std::ostream& err) const;

    AppConfig config_;
};

}  // namespace tv
