// The input script parser: a bad script is refused at its first bad line, named
// "SOURCE:LINE: ..." in one line; a good one prints back to a script that reads the same.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/input/InputScript.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

namespace {

using Command = tv::InputScript::Command;
using Kind = tv::InputScript::Kind;

std::string Print(const std::vector<Command>& commands) {
    std::string text;
    for (const Command& c : commands) {
        // Seventeen significant digits bring any finite double back exactly, so Same can compare
        // times with ==.
        text += fmt::format("at {:.17g} ", c.time);
        switch (c.kind) {
            case Kind::Key:
                text += fmt::format("key {}", tv::KeyName(c.key));
                break;
            case Kind::Axis:
                // Floats as doubles: exact, so they read back to the same float.
                text += fmt::format("axis {:.17g} {:.17g}", static_cast<double>(c.axes.x),
                                    static_cast<double>(c.axes.y));
                break;
            case Kind::Press:
                text += "press " + c.object;
                break;
            case Kind::Quit:
                text += "quit";
                break;
        }
        text += '\n';
    }
    return text;
}

// The line number is left out because printing renumbers the commands. Fields that a command's
// kind does not print are still compared, so both parses must leave them at equal values.
bool Same(const Command& a, const Command& b) {
    return a.time == b.time && a.kind == b.kind && a.key == b.key && a.axes == b.axes &&
           a.object == b.object;
}

// Counts the text after the last newline as a line even when it is empty: "a" has 1 line, "a\n"
// has 2, and empty text has 1.
int LineCount(std::string_view text) {
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

void CheckRefusal(std::string_view text, const std::string& error, const tv::InputScript& s) {
    Require(s.commands().empty(), "a refused script keeps no command");
    Require(OneLine(error), "the error is one line", error);
    const std::string_view prefix = "fuzz.input:";
    Require(error.rfind(prefix, 0) == 0, "the error starts with the script's name", error);
    int line = 0;
    const char* first = error.data() + prefix.size();
    // The prefix check above must come first, as it proves that first lies within the string. For
    // "fuzz.input:12: bad" this reads 12 and leaves end at the second colon. If the digits end the
    // string, *end is the closing NUL, and the check below stops before it reads end[1].
    const auto [end, ec] = std::from_chars(first, error.data() + error.size(), line);
    Require(ec == std::errc() && end != first && *end == ':' && end[1] == ' ',
            "the error goes on with the line number", error);
    Require(line >= 1 && line <= LineCount(text), "the line number is one of the script's", error);
}

void CheckCommands(const tv::InputScript& s) {
    double last = 0;
    int lastLine = 0;
    for (const Command& c : s.commands()) {
        // Starting from 0 also rules out negative times. Equal times are allowed, while the line
        // numbers must strictly rise, so two commands never share a line. NaN fails the
        // comparison; infinity would pass it, hence isfinite.
        Require(c.time >= last && std::isfinite(c.time), "times are finite and in order");
        Require(c.line > lastLine, "commands keep their lines in order");
        if (c.kind == Kind::Axis)
            Require(c.axes.x >= -1 && c.axes.x <= 1 && c.axes.y >= -1 && c.axes.y <= 1,
                    "axes are within -1..1");
        if (c.kind == Kind::Key) Require(c.key != tv::Key::Unknown, "keys are known keys");
        if (c.kind == Kind::Press) Require(!c.object.empty(), "a press names an object");
        last = c.time;
        lastLine = c.line;
    }
}

}  // namespace

int InputScript(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tv::InputScript script;
    std::string error;
    // The name given here must match the prefix that CheckRefusal expects.
    if (!script.Parse(text, "fuzz.input", error)) {
        CheckRefusal(text, error, script);
        return 0;
    }
    Require(error.empty(), "a script that reads leaves the error alone", error);
    CheckCommands(script);
    const std::string printed = Print(script.commands());
    tv::InputScript again;
    Require(again.Parse(printed, "printed.input", error), "the printed script reads", error);
    // Checked before the loop, which indexes both lists by the length of the first.
    Require(again.commands().size() == script.commands().size(),
            "the printed script has as many commands", printed);
    for (size_t i = 0; i < script.commands().size(); ++i)
        Require(Same(script.commands()[i], again.commands()[i]),
                "the printed script reads back to the same commands", printed);
    return 0;
}

}  // namespace fuzz
