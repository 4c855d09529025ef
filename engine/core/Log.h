#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace tv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The platform log: "<unscaled time> <D|I|W|E> <message>", one line per line of the
// message, to stderr or a file. Never shown to the player. Debug lines are for whoever
// develops the game, dropped unless asked for.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Debug, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Format(LogLevel::Error, f, std::forward<A>(a)...);
    }
    // Writes the message only the first time this key is seen (content problems that would
    // otherwise repeat every frame).
    static void WarningOnce(std::string_view key, std::string_view message);
    static void ErrorOnce(std::string_view key, std::string_view message);

    static void Write(LogLevel level, std::string_view message);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Where lines go: stderr by default. An empty path means stderr; a file is truncated and
    // its folders made. Returns false (and keeps the old target) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void UseStderr();
    // Why the log file stopped taking lines (a full disk, /dev/full), empty while it takes
    // them. Once a write has failed the file is closed and later lines are dropped, so that
    // stderr stays free for the one line that says so.
    static const std::string& FileError();
    // Held lines wait for Flush (the runner's end of each frame), so that a frame costs one
    // write, not one a line; a warning or an error goes out at once with all before it, and
    // what is held also goes out at exit and, as far as it can, on a crash.
    static void SetHeld(bool held);
    // An extra receiver of every written line, for tests; empty to remove.
    static void SetCapture(Sink sink);
    static void SetTimeSource(std::function<double()> unscaledSeconds);
    static void ResetOnce();
    // Writes out the held lines.
    static void Flush();

    static char LevelLetter(LogLevel level);
    static bool ParseLevel(std::string_view name, LogLevel& out);

private:
    // Game code logs in every contact and hit; a message is formatted on the stack (up to
    // 500 characters; a longer one is formatted again on the heap), and not at all below the
    // level, so that logging in a frame allocates nothing.
    static constexpr size_t kInlineMessage = 500;
    template <class... A>
    static void Format(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        if (level < Level()) return;
        const auto args = fmt::make_format_args(a...);
        char text[kInlineMessage];
        const auto written = fmt::vformat_to_n(text, sizeof text, f, args);
        if (written.size <= sizeof text)
            Write(level, std::string_view(text, written.size));
        else
            Write(level, fmt::vformat(f, args));
    }
};

}  // namespace tv
