#include "engine/core/Log.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>

namespace tv {

namespace {

// What a crash is told by: the signals whose default ends the process without our say.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kCrashSignalCount = sizeof(kCrashSignals) / sizeof(kCrashSignals[0]);
// Held lines beyond this go out at once: a long frame must not hold an unbounded log.
constexpr size_t kHeldLimit = 64 * 1024;

struct LogState {
    LogLevel level = LogLevel::Info;
    std::FILE* file = stderr;
    bool ownsFile = false;
    bool held = false;
    std::string pending;    // held lines, each with its newline
    std::string fileError;  // why the file stopped taking lines; empty while it takes them
    Log::Sink capture;
    std::function<double()> clock;
    std::set<std::string, std::less<>> once;
    struct sigaction before[kCrashSignalCount] = {};

    LogState() { pending.reserve(kHeldLimit + 4096); }
    ~LogState() {
        WritePending();
        Close();
    }
    void WritePending() {
        if (pending.empty()) return;
        // A file that failed once is done with: what would follow has a gap before it.
        if (!ownsFile && !fileError.empty()) {
            pending.clear();
            return;
        }
        const bool written =
            std::fwrite(pending.data(), 1, pending.size(), file) == pending.size() &&
            std::fflush(file) == 0;
        pending.clear();
        if (!written && ownsFile) FileFailed(std::strerror(errno));
    }
    void FileFailed(std::string why) {
        fileError = std::move(why);
        std::fclose(file);
        file = stderr;
        ownsFile = false;
    }
    void Close() {
        if (ownsFile && std::fclose(file) != 0 && fileError.empty())
            fileError = std::strerror(errno);
        file = stderr;
        ownsFile = false;
    }
};

LogState& State() {
    // Built on first use, so logging from another file's static initialisers still finds a ready
    // logger.
    static LogState state;
    return state;
}

// Only what a signal handler may do: the held bytes go straight to the file's descriptor,
// then the crash goes on as it would have.
void OnCrash(int signal) {
    LogState& s = State();
    if (!s.pending.empty()) {
        const ssize_t written = ::write(fileno(s.file), s.pending.data(), s.pending.size());
        (void)written;
    }
    for (size_t i = 0; i < kCrashSignalCount; ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &s.before[i], nullptr);
    std::raise(signal);
}

void CatchCrashes(bool on) {
    LogState& s = State();
    for (size_t i = 0; i < kCrashSignalCount; ++i) {
        if (!on) {
            sigaction(kCrashSignals[i], &s.before[i], nullptr);
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = &OnCrash;
        sigemptyset(&action.sa_mask);
        sigaction(kCrashSignals[i], &action, &s.before[i]);
    }
}

}  // namespace

char Log::LevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return 'D';
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warning:
            return 'W';
        default:
            return 'E';
    }
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "debug")
        out = LogLevel::Debug;
    else if (name == "info")
        out = LogLevel::Info;
    else if (name == "warning")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else
        return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level < s.level) return;
    const double t = s.clock ? s.clock() : 0.0;
    fmt::memory_buffer line;  // on the stack, unless a very long one
    size_t start = 0;
    while (true) {
        const size_t end = message.find('\n', start);
        const std::string_view part = message.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        line.clear();
        fmt::format_to(std::back_inserter(line), "{:.3f} {} {}\n", t, LevelLetter(level), part);
        s.pending.append(line.data(), line.size());
        // A capture may log in turn: it sees the line from its own buffer.
        if (s.capture) s.capture(level, std::string_view(line.data(), line.size() - 1));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!s.held || level >= LogLevel::Warning || s.pending.size() > kHeldLimit) s.WritePending();
}

void Log::WarningOnce(std::string_view key, std::string_view message) {
    // Shares its set with ErrorOnce, so a key used by one silences the other. The key is stored
    // even when the level drops the message.
    if (State().once.emplace(key).second) Warning(message);
}

void Log::ErrorOnce(std::string_view key, std::string_view message) {
    if (State().once.emplace(key).second) Error(message);
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}

bool Log::OpenFile(const std::string& path) {
    if (path.empty()) {
        UseStderr();
        return true;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    LogState& s = State();
    s.WritePending();
    s.Close();
    s.file = file;
    s.ownsFile = true;
    s.fileError.clear();
    return true;
}

void Log::UseStderr() {
    State().WritePending();
    State().Close();
    State().fileError.clear();
}

const std::string& Log::FileError() {
    return State().fileError;
}

void Log::SetHeld(bool held) {
    LogState& s = State();
    if (s.held == held) return;
    if (!held) s.WritePending();
    s.held = held;
    CatchCrashes(held);
}

void Log::SetCapture(Sink sink) {
    State().capture = std::move(sink);
}
void Log::SetTimeSource(std::function<double()> f) {
    State().clock = std::move(f);
}
void Log::ResetOnce() {
    State().once.clear();
}
void Log::Flush() {
    State().WritePending();
}

}  // namespace tv
