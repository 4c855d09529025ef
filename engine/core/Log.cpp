#include "engine/core/Log.h"

#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <iterator>
#include <memory>
#include <set>

namespace tv {

namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger;
    Log::Sink capture;
    std::function<double()> clock;
    std::set<std::string, std::less<>> once;

    LogState() { UseStderr(); }
    void UseStderr() {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        logger = std::make_shared<spdlog::logger>("torvane", sink);
        Configure();
    }
    void Configure() {
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

char Log::LevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warning:
            return 'W';
        default:
            return 'E';
    }
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "info")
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
    fmt::memory_buffer buffer;  // each line on the stack, unless a very long one
    size_t start = 0;
    while (true) {
        const size_t end = message.find('\n', start);
        const std::string_view part = message.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        buffer.clear();
        fmt::format_to(std::back_inserter(buffer), "{:.3f} {} {}", t, LevelLetter(level), part);
        const std::string_view line(buffer.data(), buffer.size());
        s.logger->info(line);
        if (s.capture) s.capture(level, line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void Log::WarningOnce(std::string_view key, std::string_view message) {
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
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        State().logger = std::make_shared<spdlog::logger>("torvane", sink);
        State().Configure();
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::UseStderr() {
    State().UseStderr();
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
    State().logger->flush();
}

}  // namespace tv
