/*
 * Turns the words of the command line into a mode and its options, or into one error line. Parse
 * hands over to ParseWords, which clears the last result and picks a parser by the first word. The
 * three parsers differ in which words they accept, but all of them pass options through SetOption,
 * which converts, checks and stores values in run_ and refuses repeats through seen_. Parsing
 * stops at the first error and keeps what was stored before it, so the options mean something only
 * after Parse has returned true.
 */
#include "engine/app/CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/content/OneLine.h"
#include "engine/input/InputScript.h"

namespace tv {

namespace {

// A name added here needs a branch in SetOption as well: without one, a value that is not empty is
// accepted and then dropped.
constexpr std::string_view kValueOptions[] = {
    "--scene",           "--seed",    "--fixed-dt",   "--seconds",       "--frames",
    "--input",           "--log",     "--log-level",  "--trace",         "--data-dir",
    "--device-language", "--content", "--screenshot", "--screenshot-at", "--frame-stats",
};
// SetOption gets an empty value for these, so their branches must stay above its test for empty
// values.
constexpr std::string_view kFlags[] = {"--headless", "--autoplay"};

// Matches the whole word only: "--help=1" is not a request for help and ends as an unknown option.
bool IsHelp(std::string_view a) {
    return a == "--help" || a == "-h";
}

// The whole text must be digits: "12x" fails because from_chars stops before the x, and a number
// too big for 64 bits fails through ec. A sign is refused by the first test. After a failure `out`
// may still have been written.
bool ParseUnsigned(std::string_view text, uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars takes no leading '+', so that is skipped first; it reads '.' as the decimal point in
// every locale. It does accept "inf" and "nan", which isfinite turns away. Negative numbers pass,
// so callers check the range themselves.
bool ParseSeconds(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// "--name=value" or "--name"; value empty and hasValue false for the latter.
struct Split {
    // Points into the word that was split, which must outlive the Split. The value is a copy,
    // because a parser may fill it from the next word.
    std::string_view name;
    std::string value;
    bool hasValue = false;
};

// Only the first '=' counts: "--log=a=b" is the name "--log" with the value "a=b". "--log=" has a
// value, an empty one, so the next word is not taken for it and SetOption refuses it.
Split SplitOption(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return {arg, {}, false};
    return {std::string_view(arg).substr(0, eq), arg.substr(eq + 1), true};
}

}  // namespace

bool CommandLine::TakesValue(std::string_view name) {
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), name) !=
           std::end(kValueOptions);
}

bool CommandLine::IsFlag(std::string_view name) {
    return std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    if (ParseWords(args, error)) return true;
    // Words are quoted as given; one holding a line break still makes one line.
    error = OneLine::Of(error);
    return false;
}

// Everything is reset first, so that one object can parse again; options left in seen_ would
// otherwise be reported as given twice. An empty list falls through to ParseRun and gives a plain
// run with the defaults.
bool CommandLine::ParseWords(const std::vector<std::string>& args, std::string& error) {
    mode_ = Mode::Run;
    run_ = RunOptions{};
    prefsArgs_.clear();
    seen_.clear();
    if (!args.empty() && args[0] == "prefs") {
        mode_ = Mode::Prefs;
        return ParsePrefs(args, error);
    }
    if (!args.empty() && args[0] == "check-content") {
        mode_ = Mode::CheckContent;
        return ParseCheckContent(args, error);
    }
    return ParseRun(args, 0, error);
}

bool CommandLine::ParseRun(const std::vector<std::string>& args, size_t first, std::string& error) {
    // Asking for help is never an error, whatever else the line holds.
    for (size_t i = first; i < args.size(); ++i) {
        // This pass also sees words standing where a value would: "--log -h" shows the usage,
        // while "--log=-h" names a file.
        if (IsHelp(args[i])) {
            mode_ = Mode::Help;
            return true;
        }
    }
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            error = fmt::format("unexpected argument \"{}\"", arg);
            if (arg == "prefs" || arg == "check-content")
                error += fmt::format(" (\"{}\" comes first: torvane {} ...)", arg, arg);
            return false;
        }
        Split s = SplitOption(arg);
        if (IsFlag(s.name)) {
            if (s.hasValue) {
                error = fmt::format("{} takes no value", s.name);
                return false;
            }
            if (!SetOption(s.name, {}, error)) return false;
            continue;
        }
        if (!TakesValue(s.name)) {
            error = fmt::format("unknown option \"{}\"", s.name);
            return false;
        }
        if (!s.hasValue) {
            // A word starting with "--" is never taken as the value, so "--scene --headless"
            // reports the missing name instead of losing the flag. A single dash is let through:
            // in "--seconds -1" the -1 reaches SetOption, which gives the range error.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = fmt::format("{} needs a value", s.name);
                return false;
            }
            s.value = args[++i];
        }
        if (!SetOption(s.name, s.value, error)) return false;
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (run_.seconds && run_.frames) {
        error = "--seconds and --frames cannot be used together";
        return false;
    }
    return CheckScreenshot(error);
}

bool CommandLine::CheckScreenshot(std::string& error) const {
    // Tests whether the time was given, not its value: "--screenshot-at 0" without a file is
    // refused too.
    if (run_.screenshotAt && run_.screenshotFile.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return false;
    }
    // The run stops once --seconds have gone by, before a frame at that time would begin.
    const double at = run_.screenshotAt.value_or(0);
    // With --seconds 2 a screenshot at 2 is refused and one at 1 is accepted. The time defaults to
    // 0, so --screenshot with --seconds 0 fails as well.
    if (!run_.screenshotFile.empty() && run_.seconds &&
        at >= *run_.seconds - InputScript::kTolerance) {
        error = fmt::format("--screenshot-at {} is not before --seconds {}: the run ends first", at,
                            *run_.seconds);
        return false;
    }
    return true;
}

bool CommandLine::SetOption(std::string_view name, const std::string& value, std::string& error) {
    // A repeat is an error even with the same value; the last one does not win.
    if (std::find(seen_.begin(), seen_.end(), name) != seen_.end()) {
        error = fmt::format("{} given twice", name);
        return false;
    }
    seen_.emplace_back(name);
    // Returns false, so that a branch can set the message and leave in one statement.
    auto bad = [&](std::string_view expected) {
        error = fmt::format("{}: expected {}, got \"{}\"", name, expected, value);
        return false;
    };
    if (name == "--headless") {
        run_.headless = true;
    } else if (name == "--autoplay") {
        run_.autoplay = true;
    } else if (name == "--seed") {
        uint64_t v = 0;
        if (!ParseUnsigned(value, v)) return bad("a whole number, 0 or more");
        run_.seed = v;
    } else if (name == "--fixed-dt") {
        double v = 0;
        // 1 is accepted and 0 is not. A fraction such as "1/60" fails in ParseSeconds, which must
        // use up the whole text; it has to be written as a decimal.
        if (!ParseSeconds(value, v) || v <= 0 || v > 1)
            return bad("seconds per frame, above 0 and at most 1");
        run_.fixedDt = v;
    } else if (name == "--seconds") {
        double v = 0;
        if (!ParseSeconds(value, v) || v < 0) return bad("seconds, 0 or more");
        run_.seconds = v;
    } else if (name == "--screenshot-at") {
        double v = 0;
        if (!ParseSeconds(value, v) || v < 0) return bad("seconds, 0 or more");
        run_.screenshotAt = v;
    } else if (name == "--frames") {
        uint64_t v = 0;
        if (!ParseUnsigned(value, v)) return bad("a whole number of frames, 0 or more");
        run_.frames = v;
    } else if (name == "--log-level") {
        if (!Log::ParseLevel(value, run_.logLevel)) return bad("debug, info, warning or error");
    } else if (value.empty()) {
        return bad(name == "--scene"             ? "a scene name"
                   : name == "--device-language" ? "a language name"
                                                 : "a path");
    } else if (name == "--scene") {
        run_.scene = value;
    } else if (name == "--input") {
        run_.inputFile = value;
    } else if (name == "--log") {
        run_.logFile = value;
    } else if (name == "--trace") {
        run_.traceFile = value;
    } else if (name == "--data-dir") {
        run_.dataDir = value;
    } else if (name == "--device-language") {
        run_.deviceLanguage = value;
    } else if (name == "--content") {
        run_.contentDir = value;
    } else if (name == "--screenshot") {
        run_.screenshotFile = value;
    } else if (name == "--frame-stats") {
        run_.frameStatsFile = value;
    }
    return true;
}

// Options are read only up to the first word without a leading '-'. The rest belongs to the
// subcommand untouched, so the -5 of "set KEY int -5" is not mistaken for an option.
bool CommandLine::ParsePrefs(const std::vector<std::string>& args, std::string& error) {
    size_t i = 1;
    for (; i < args.size() && args[i].rfind("-", 0) == 0; ++i) {
        if (IsHelp(args[i])) {
            mode_ = Mode::Help;
            return true;
        }
        Split s = SplitOption(args[i]);
        if (s.name != "--data-dir") {
            error = fmt::format("prefs: unknown option \"{}\"", s.name);
            return false;
        }
        if (!s.hasValue) {
            if (i + 1 >= args.size()) {
                error = "--data-dir needs a value";
                return false;
            }
            // Unlike in ParseRun, the next word is taken whatever it starts with: "--data-dir
            // --help" names a folder.
            s.value = args[++i];
        }
        if (!SetOption(s.name, s.value, error)) return false;
    }
    prefsArgs_.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (prefsArgs_.empty()) {
        error = "prefs: expected list, get KEY, set KEY int|string VALUE, delete KEY or clear";
        return false;
    }
    return true;
}

// Words are judged in order, so help counts only if nothing before it was wrong: "--seed --help"
// is an error here. Without --content, contentDir stays empty and Application::RunCheckContent
// uses the game's own folder.
bool CommandLine::ParseCheckContent(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (IsHelp(args[i])) {
            mode_ = Mode::Help;
            return true;
        }
        Split s = SplitOption(args[i]);
        if (s.name != "--content") {
            error = fmt::format("check-content: unexpected \"{}\" (only --content DIR)", args[i]);
            return false;
        }
        if (!s.hasValue) {
            if (i + 1 >= args.size()) {
                error = "--content needs a value";
                return false;
            }
            s.value = args[++i];
        }
        if (!SetOption(s.name, s.value, error)) return false;
    }
    return true;
}

// Nothing ties this text to kValueOptions and kFlags, so a new or changed option must be entered
// here by hand.
std::string CommandLine::Usage() {
    return R"(usage: torvane [--scene NAME] [--headless] [--seed N] [--fixed-dt S]
               [--seconds S | --frames N] [--input FILE] [--autoplay] [--log FILE]
               [--log-level debug|info|warning|error] [--trace FILE] [--data-dir DIR]
               [--device-language NAME] [--content DIR]
               [--screenshot FILE [--screenshot-at S]] [--frame-stats FILE]
       torvane prefs [--data-dir DIR] list | get KEY | set KEY int|string VALUE
                                      | delete KEY | clear
       torvane check-content [--content DIR]
       torvane --help

  --scene NAME             start in this scene, after creating what the boot scene keeps
                           across scene loads (default: the boot scene)
  --headless               no window and no audio device; runs as fast as it can
                           (default: a window with sound, keyboard, mouse, touch and
                           gamepads; F11 full screen, F12 a screenshot)
  --seed N                 seeds the game's chance (default 1 headless, the clock in a window)
  --fixed-dt S             every frame advances exactly S seconds (default 1/60 headless)
  --seconds S              stop once S seconds of unscaled time have run
  --frames N               stop after N frames
  --input FILE             play an input script (at T key NAME | axis H V | press OBJECT | quit)
  --autoplay               the built-in player plays the game through the on-screen stick and
                           buttons; an --input script's stick wins while it holds one
  --log FILE               write the log here instead of to stderr
  --log-level LEVEL        debug, info, warning or error (default info)
  --trace FILE             write the engine's event trace here
  --data-dir DIR           the folder of the persistent store (default: the user's data
                           folder; headless runs without it start from a fresh folder)
  --device-language NAME   the language the device reports (default: the system locale)
  --content DIR            scenes, templates and animations (default: the game's own)
  --screenshot FILE        write a PNG of the frame at --screenshot-at; without --seconds or
                           --frames the run then ends (headless too, drawn off screen)
  --screenshot-at S        the first frame at or after S s of unscaled time (default 0)
  --frame-stats FILE       at the end, write the frame count, median, 99th percentile and
                           longest frame, and every frame over 50 ms (F3 in a window: a graph)

exit codes: 0 done, 1 the game's content or store failed, 2 bad command line, input script
or file named on it
)";
}

}  // namespace tv
