/*
 * Turns script text into a list of commands and replays it into Input. Load reads a file and hands
 * its text to Parse, which cuts it into lines and has ParseLine fill one Command from each.
 * DispatchUntil then walks the list through the cursor next_, which only moves forward until Parse
 * or Load resets it. It stops at the first command not yet due, so it relies on the time order
 * that Parse enforces.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/content/BoundedFile.h"
#include "engine/content/OneLine.h"
#include "engine/input/Input.h"

namespace tv {

namespace {

// '\n' is not in the set because Parse has already split on it; '\r' is, so lines ending in "\r\n"
// parse the same.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A '#' at the start of a line or after a space begins a comment; inside a word it is kept,
// so that an object named "Zombie#3" can still be pressed.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Splits the next word off the front of rest.
std::string_view NextWord(std::string_view& rest) {
    // Both the word and what remains come back trimmed, so callers can take rest.empty() to mean
    // that nothing follows. "at 1 axis 1 0" gives "at" and leaves "1 axis 1 0".
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

bool ParseNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (*first == '+') ++first;  // from_chars takes no sign of its own but '-'
    const auto [end, ec] = std::from_chars(first, last, out);
    // The number must fill the whole word, so "1.5s" fails; from_chars also reads "inf" and "nan",
    // which isfinite refuses. out may have been written even when this is false.
    return ec == std::errc() && end == last && std::isfinite(out);
}

bool ParseAxis(std::string_view word, float& out, std::string& what) {
    double v = 0;
    if (!ParseNumber(word, v)) {
        what = fmt::format("axis: bad value \"{}\": expected a number from -1 to 1", word);
        return false;
    }
    if (v < -1 || v > 1) {
        what = fmt::format("axis: value {} is outside -1..1", word);
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool InputScript::ParseLine(std::string_view line, Command& out, std::string& what) const {
    std::string_view rest = line;
    const std::string_view at = NextWord(rest);
    if (at != "at") {
        what = fmt::format("expected \"at TIME COMMAND\", found \"{}\"", at);
        return false;
    }
    const std::string_view time = NextWord(rest);
    if (time.empty()) {
        what = "missing time after \"at\"";
        return false;
    }
    if (!ParseNumber(time, out.time) || out.time < 0) {
        what = fmt::format("bad time \"{}\": expected seconds from the start, 0 or more", time);
        return false;
    }
    const std::string_view command = NextWord(rest);
    if (command == "key") {
        out.kind = Kind::Key;
        if (rest.empty()) {
            what = "key: missing key name";
            return false;
        }
        // The name is all that is left of the line, not one word, so inner spaces stay part of it.
        out.key = KeyFromName(rest);
        if (out.key == Key::Unknown) {
            what = fmt::format("key: unknown key name \"{}\"", rest);
            return false;
        }
        return true;
    }
    if (command == "axis") {
        out.kind = Kind::Axis;
        const std::string_view h = NextWord(rest);
        const std::string_view v = NextWord(rest);
        // An empty v covers a missing h too, and a non-empty rest catches a third value, as in
        // "axis 1 0 0".
        if (v.empty() || !rest.empty()) {
            what = "axis: expected two values, horizontal and vertical";
            return false;
        }
        return ParseAxis(h, out.axes.x, what) && ParseAxis(v, out.axes.y, what);
    }
    if (command == "press") {
        out.kind = Kind::Press;
        out.object = std::string(rest);
        if (out.object.empty()) {
            what = "press: missing object name";
            return false;
        }
        return true;
    }
    if (command == "quit") {
        out.kind = Kind::Quit;
        if (!rest.empty()) {
            what = fmt::format("quit: unexpected \"{}\"", rest);
            return false;
        }
        return true;
    }
    if (command.empty())
        what = "missing command after the time: expected key, axis, press or quit";
    else
        what = fmt::format("unknown command \"{}\": expected key, axis, press or quit", command);
    return false;
}

bool InputScript::Parse(std::string_view text, std::string_view sourceName, std::string& error) {
    commands_.clear();
    next_ = 0;
    int lineNumber = 0;
    size_t start = 0;
    // With <=, text after the last '\n' still gets its pass; a final '\n' just adds an empty line,
    // which is skipped. Blank and comment lines are counted, so reported numbers match the file.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::string_view line = Trim(StripComment(text.substr(start, end - start)));
        start = end + 1;
        if (line.empty()) continue;
        Command c;
        c.line = lineNumber;
        std::string what;
        // what doubles as the failure flag, since ParseLine fills it whenever it returns false.
        // Equal times pass and keep their file order; "at 1.5" after "at 2" is refused.
        if (ParseLine(line, c, what) && !commands_.empty() && c.time < commands_.back().time) {
            what = fmt::format("time {} is before the time {} of line {}", c.time,
                               commands_.back().time, commands_.back().line);
        }
        if (!what.empty()) {
            // The line is quoted as written: its control characters must not break the one line.
            error = OneLine::Of(fmt::format("{}:{}: {}", sourceName, lineNumber, what));
            commands_.clear();
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // Cleared before reading, so a failed read cannot leave the previous script to be replayed.
    commands_.clear();
    next_ = 0;
    std::string text;
    switch (BoundedFile::Read(file, kMaxBytes, text)) {
        case BoundedFile::Result::Unreadable:
            error = OneLine::Of(fmt::format("{}: cannot read the input script", file.string()));
            return false;
        case BoundedFile::Result::TooLarge:
            error = OneLine::Of(fmt::format("{}: larger than {}, the most an input script may hold",
                                            file.string(), BoundedFile::Size(kMaxBytes)));
            return false;
        case BoundedFile::Result::Ok:
            break;
    }
    return Parse(text, file.string(), error);
}

bool InputScript::DispatchUntil(double frameTime, Input& input) {
    bool quit = false;
    // A long frame takes several commands at once: a jump from 0.4 to 1.0 sends those at 0.5 and
    // at 1, in list order.
    while (next_ < commands_.size() && commands_[next_].time <= frameTime + kTolerance) {
        const Command& c = commands_[next_++];
        switch (c.kind) {
            case Kind::Key:
                input.QueueKeyTap(c.key);
                break;
            case Kind::Axis:
                // Sets a held value rather than queueing one, so of two axis commands due in the
                // same frame only the later shows.
                input.SetScriptAxes(c.axes);
                break;
            case Kind::Press:
                input.QueuePress(c.object);
                break;
            case Kind::Quit:
                // The loop goes on, so commands after the quit that are due by this frame are
                // still fed.
                quit = true;
                break;
        }
    }
    return quit;
}

}  // namespace tv
