#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tv {

// The engine's event trace: "<unscaled time> <event> <args>", one event a line. Tests and
// outside tools read it, so its words are kept stable.
class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    bool Open(const std::string& path);
    void Close();
    // Receives every line as well, for tests.
    void SetCapture(std::function<void(std::string_view)> capture) {
        capture_ = std::move(capture);
    }
    void SetTimeSource(std::function<double()> f) { clock_ = std::move(f); }
    bool Enabled() const { return file_ || capture_; }
    // The file could not take a line (a full disk): it is closed, and this says why. Lines
    // still reach the capture.
    bool failed() const { return !writeError_.empty(); }
    const std::string& writeError() const { return writeError_; }

    void Write(std::string_view event, std::string_view args = {});

private:
    void FileFailed();

    std::FILE* file_ = nullptr;
    std::string writeError_;
    std::function<void(std::string_view)> capture_;
    std::function<double()> clock_;
};

}  // namespace tv
