#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/AppConfig.h"
#include "engine/app/GameSession.h"
#include "engine/app/RunOptions.h"

namespace tv {

// One run of the game in the browser page. main returns to the browser at once, so the run
// keeps its own copies of what it was started with and lives on, driven one frame per
// display refresh by the browser's frame callback, until it stops; the page is told when it
// does. The page gets the options from its address, the log and the trace on its console
// (the trace unless the address sends it elsewhere), and the save folder copied to the
// browser's lasting storage after every write.
class WebRun {
public:
    // The command line the page's address stands for, with the trace on the console.
    static std::vector<std::string> PageArguments();
    // Starts the run (0) or reports why it cannot (the exit code; the page is told too).
    static int Begin(const AppConfig& config, const RunOptions& options, std::ostream& err);
    // Tells the page that the game stopped with this exit code without a run.
    static void Ended(int code);
    // The run in progress, if any.
    static WebRun* current() { return current_; }

    // The page's view of the on-screen buttons (WebButtons::List), "[]" before the first scene.
    std::string Buttons() const;
    // The page was put away (pagehide) or shown again (pageshow).
    static void PageHidden(bool hidden);

private:
    WebRun(const AppConfig& config, const RunOptions& options, std::ostream& err);
    static void Frame(void* run);
    // Once: the exit code, which the page is told.
    int End();

    static WebRun* current_;
    AppConfig config_;
    RunOptions options_;
    GameSession session_;
    bool ended_ = false;
};

}  // namespace tv
