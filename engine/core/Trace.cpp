#include "engine/core/Trace.h"

#include <fmt/format.h>

namespace tv {

Trace::~Trace() {
    Close();
}

bool Trace::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::Write(std::string_view event, std::string_view args) {
    if (!Enabled()) return;
    const double t = clock_ ? clock_() : 0.0;
    std::string line = args.empty() ? fmt::format("{:.3f} {}", t, event)
                                    : fmt::format("{:.3f} {} {}", t, event, args);
    if (capture_) capture_(line);
    if (file_) {
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), file_);
        // Flushed at once: a crash must not hide the events that led to it.
        std::fflush(file_);
    }
}

}  // namespace tv
