// The command line, as NUL-separated words: a bad one is one line saying what is wrong; a good
// run's options print back to a command line that reads the same, and keep their ranges.
#include <fmt/format.h>

#include "engine/app/CommandLine.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

namespace {

// Each NUL ends a word and the end of the text closes the last one. The bytes a, NUL, b give "a"
// and "b"; a, NUL gives "a" and an empty word, because start then equals the size and the <= lets
// one more round run. Empty text gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find('\0', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Same compares the level that is read back from this name, so a level other than info needs its
// own case here, or it would come back as info and break the round trip.
const char* LevelName(tv::LogLevel level) {
    switch (level) {
        case tv::LogLevel::Warning:
            return "warning";
        case tv::LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}

// Empty strings, unset numbers and false flags are left out, so reading back relies on the
// parser's defaults for them. An option the round trip should cover has to be both printed here
// and compared in Same.
std::vector<std::string> Print(const tv::RunOptions& o) {
    std::vector<std::string> words;
    auto text = [&](const char* name, const std::string& value) {
        if (!value.empty()) words.push_back(fmt::format("{}={}", name, value));
    };
    // This asks whether the optional holds a value, not whether the value is nonzero, so a frame
    // count of 0 still prints as --frames=0. For a double, {} writes the shortest digits that read
    // back to the same value, so Same can use ==.
    auto number = [&](const char* name, const auto& value) {
        if (value) words.push_back(fmt::format("{}={}", name, *value));
    };
    if (o.headless) words.emplace_back("--headless");
    if (o.autoplay) words.emplace_back("--autoplay");
    text("--scene", o.scene);
    number("--seed", o.seed);
    number("--fixed-dt", o.fixedDt);
    number("--seconds", o.seconds);
    number("--frames", o.frames);
    text("--input", o.inputFile);
    text("--log", o.logFile);
    words.push_back(fmt::format("--log-level={}", LevelName(o.logLevel)));
    text("--trace", o.traceFile);
    text("--data-dir", o.dataDir);
    text("--device-language", o.deviceLanguage);
    text("--content", o.contentDir);
    text("--screenshot", o.screenshotFile);
    number("--screenshot-at", o.screenshotAt);
    return words;
}

bool Same(const tv::RunOptions& a, const tv::RunOptions& b) {
    return a.scene == b.scene && a.headless == b.headless && a.seed == b.seed &&
           a.fixedDt == b.fixedDt && a.seconds == b.seconds && a.frames == b.frames &&
           a.inputFile == b.inputFile && a.autoplay == b.autoplay && a.logFile == b.logFile &&
           a.logLevel == b.logLevel && a.traceFile == b.traceFile && a.dataDir == b.dataDir &&
           a.deviceLanguage == b.deviceLanguage && a.contentDir == b.contentDir &&
           a.screenshotFile == b.screenshotFile && a.screenshotAt == b.screenshotAt;
}

// Each range is written as what must hold, so a NaN step or duration fails its comparison and
// breaks the promise.
void CheckRanges(const tv::RunOptions& o) {
    Require(!o.fixedDt || (*o.fixedDt > 0 && *o.fixedDt <= 1), "--fixed-dt is in (0, 1]");
    Require(!o.seconds || *o.seconds >= 0, "--seconds is 0 or more");
    Require(!(o.seconds && o.frames), "--seconds and --frames never both");
    Require(!o.screenshotAt || !o.screenshotFile.empty(), "--screenshot-at has its --screenshot");
    // A screenshot without a time counts as taken at 0. With --seconds=2, a time of 1.5 passes and
    // 2 does not; with --seconds=0, no screenshot passes.
    Require(o.screenshotFile.empty() || !o.seconds || o.screenshotAt.value_or(0) < *o.seconds,
            "the screenshot comes before the run ends");
}

}  // namespace

int CommandLine(const uint8_t* data, size_t size) {
    const std::vector<std::string> words =
        Words(std::string_view(reinterpret_cast<const char*>(data), size));
    tv::CommandLine line;
    std::string error;
    if (!line.Parse(words, error)) {
        Require(!error.empty() && OneLine(error), "a bad command line is one line", error);
        return 0;
    }
    if (line.mode() == tv::CommandLine::Mode::Prefs) {
        Require(!line.prefsArgs().empty(), "prefs has its verb");
        return 0;
    }
    if (line.mode() != tv::CommandLine::Mode::Run) return 0;
    CheckRanges(line.run());
    const std::vector<std::string> printed = Print(line.run());
    tv::CommandLine again;
    // Used only in messages. The second parse takes the separate words, so a value with a space in
    // it stays one word.
    std::string joined;
    for (const std::string& w : printed)
        joined += w + " ";
    Require(again.Parse(printed, error), "the printed command line reads", error + " <- " + joined);
    Require(again.mode() == tv::CommandLine::Mode::Run && Same(again.run(), line.run()),
            "the printed command line reads back to the same run", joined);
    return 0;
}

}  // namespace fuzz
