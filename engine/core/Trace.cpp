/*
 * Writes each event as one line to the file, the capture or both, and returns early when neither
 * is set. A failed write closes the file and keeps the error text until the next Open.
 */
#include "engine/core/Trace.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace tv {

Trace::~Trace() {
    Close();
}

bool Trace::Open(const std::string& path) {
    Close();
    writeError_.clear();
    file_ = std::fopen(path.c_str(), "w");
    // A file that cannot be opened shows only in this result: writeError_ stays empty.
    return file_ != nullptr;
}

void Trace::Close() {
    if (file_ && std::fclose(file_) != 0 && writeError_.empty()) writeError_ = std::strerror(errno);
    file_ = nullptr;
}

void Trace::FileFailed() {
    writeError_ = std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
}

void Trace::Write(std::string_view event, std::string_view args) {
    if (!Enabled()) return;
    const double t = clock_ ? clock_() : 0.0;
    std::string line = args.empty() ? fmt::format("{:.3f} {}", t, event)
                                    : fmt::format("{:.3f} {} {}", t, event, args);
    // Given before the newline is added, so the capture sees "1.500 scene Menu" alone.
    if (capture_) capture_(line);
    if (file_) {
        line.push_back('\n');
        // Flushed at once: a crash must not hide the events that led to it.
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
            std::fflush(file_) != 0)
            FileFailed();
    }
}

}  // namespace tv
