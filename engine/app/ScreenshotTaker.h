#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tv {

class Renderer;

// The screenshots of a run: the one the command line asks for (--screenshot FILE
// --screenshot-at S, of the first frame whose unscaled time is S or later, the rule of the
// input script), and the player's own (F12), each a PNG of the whole frame as drawn, the
// interface included.
class ScreenshotTaker {
public:
    // stopAfter: the run has nothing more to do once this one is written.
    void Schedule(std::filesystem::path file, double at, bool stopAfter);
    bool scheduled() const { return at_.has_value(); }
    // Written, or given up with an error: no frame draws for it any more.
    bool settled() const { return taken_ || !error_.empty(); }
    bool taken() const { return taken_; }
    // The run may end: the scheduled one is settled and nothing else was asked for.
    bool runDone() const { return stopAfter_ && settled(); }
    // Why the scheduled screenshot could not be written; empty when it was or is still to come.
    const std::string& error() const { return error_; }
    // The frame was there, but its file could not take it (a full disk, a file that went away).
    bool fileFailed() const { return fileFailed_; }
    const std::filesystem::path& file() const { return file_; }

    // The folder of the player's screenshots; empty leaves F12 without one.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // After the frame that began at this unscaled time was drawn: writes the scheduled one
    // when it is due. Logs what it wrote.
    void AfterFrame(const Renderer& renderer, double frameTime);
    // F12: the frame drawn last, into the folder under a name of its own (the local date and
    // time, with -2, -3, ... when taken twice in a second). Logs the file or why not.
    void TakeNow(const Renderer& renderer);

    // A new file name in the folder for a screenshot taken now.
    static std::filesystem::path FreeName(const std::filesystem::path& folder);

private:
    std::filesystem::path file_;
    std::optional<double> at_;
    bool stopAfter_ = false;
    bool taken_ = false;
    bool fileFailed_ = false;
    std::string error_;
    std::filesystem::path folder_;
};

}  // namespace tv
