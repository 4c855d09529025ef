/*
 * Plays cut-scenes frame by frame on a private copy of the game's content and keeps each log and
 * trace line with the game time it came at. The constructor sets both captures and makes the copy;
 * Start then adds the services and loads the scenes, so it must come before any running. The
 * running methods all advance through Frame. Tests read the kept lines back by prefix, or ask
 * Problems for those that were not expected.
 */
#include "tests/game/cutscenes/CutsceneFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/app/EngineServices.h"
#include "engine/core/Log.h"

namespace cutscenetest {

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The stages the cut-scenes hand over to.
constexpr const char* kStandIns[] = {"11.Stage1", "11.Stage4", "11.Stage9"};

// Lines come as "<time> <rest>"; the frame's game time stands in for the stamp.
std::string AfterStamp(std::string_view line) {
    // Only the first space counts: "0.50 scene 01.Menu" becomes "scene 01.Menu". A line without a
    // space is kept whole.
    const size_t space = line.find(' ');
    return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

}  // namespace

CutsceneFixture::CutsceneFixture() {
    tv::Log::ResetOnce();
    tv::Log::SetCapture([this](tv::LogLevel, std::string_view l) {
        log.push_back({Now(), AfterStamp(l)});
    });
    world.trace().SetCapture([this](std::string_view l) {
        trace.push_back({Now(), AfterStamp(l)});
    });
    // An ASSERT macro returns from the function it stands in, which a constructor does not allow,
    // so the copying has its own.
    CopyContent();
}

CutsceneFixture::~CutsceneFixture() {
    // The log outlives this fixture and its capture writes to a member, so it must let go before
    // the members are destroyed.
    tv::Log::SetCapture(nullptr);
    tv::Log::ResetOnce();
}

void CutsceneFixture::CopyContent() {
    std::string error;
    ASSERT_TRUE(folder.Create("tv-cutscenes-", error)) << error;
    fs::copy(fs::path(TORVANE_SOURCE_DIR) / "content", folder.path(), fs::copy_options::recursive);
    // Each file replaces the real stage in the copy, leaving the source content alone. This has to
    // follow the copying, since fs::copy with these options fails on a file that already exists.
    for (const char* scene : kStandIns) {
        std::ofstream out(folder.path() / "scenes" / (std::string(scene) + ".json"));
        out << "// Stands in for the stage a cut-scene leads to.\n{ \"objects\": [] }\n";
    }
    content.emplace(folder.path().string());
}

void CutsceneFixture::Start(const std::string& scene, const std::string& deviceLanguage) {
    tv::EngineServices::Settings settings;
    settings.contentFolder = content->root();
    settings.scenes = &*content;
    // The sounds the build made beside the game's binary.
    settings.clipFolder = fs::path(TORVANE_BINARY).parent_path() / "sounds";
    settings.deviceLanguage = deviceLanguage;
    std::string error;
    ASSERT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
    ASSERT_TRUE(world.LoadSceneNow("00.Boot", &error)) << error;
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
}

// The limit is game time, not real time. The condition is asked after each frame, so one that
// already holds still costs a frame, and with no time given the answer is false.
bool CutsceneFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
        Frame();
        if (done()) return true;
    }
    return false;
}

std::optional<double> CutsceneFixture::RunUntilScene(const std::string& scene, double seconds) {
    const std::string line = "scene " + scene;
    // Lines from before the call are skipped, so an earlier load of the same scene does not count.
    const size_t seen = trace.size();
    std::optional<double> at;
    RunUntil(
        [&] {
            // The whole line must match, so waiting for one scene is not ended by another whose
            // name merely starts the same.
            for (size_t i = seen; i < trace.size() && !at; ++i)
                if (trace[i].text == line) at = trace[i].time;
            return at.has_value();
        },
        seconds);
    return at;
}

void CutsceneFixture::Seconds(double s) {
    // The half rounds to the nearest frame; without it a quotient just under 60 would lose one.
    const int frames = static_cast<int>(s / kFrame + 0.5);
    for (int i = 0; i < frames; ++i)
        Frame();
}

void CutsceneFixture::Frame() {
    // Read before the step, which moves the clock on, so it matches the stamps of lines written
    // during the frame.
    frameTime_ = Now();
    world.Step(kFrame);
}

std::vector<CutsceneFixture::Line> CutsceneFixture::Trace(std::string_view prefix) const {
    return Matching(trace, prefix);
}

std::vector<CutsceneFixture::Line> CutsceneFixture::Log(std::string_view prefix) const {
    return Matching(log, prefix);
}

std::vector<std::string> CutsceneFixture::Problems() const {
    std::vector<std::string> out;
    for (const Line& l : log) {
        const std::string_view t = l.text;
        if (t.starts_with("I ")) continue;
        // These warnings are expected in a normal run. Anything else above information level,
        // errors included, is returned.
        if (t.starts_with("W >>> ") || t.starts_with("W [CommonFunc] LoadLanguage") ||
            t.starts_with("W [CharacterControl] ClickAction1") ||
            t.starts_with("W [CharacterControl] EndAction1"))
            continue;
        out.push_back(l.text);
    }
    return out;
}

std::vector<CutsceneFixture::Line> CutsceneFixture::Matching(const std::vector<Line>& lines,
                                                             std::string_view prefix) {
    std::vector<Line> out;
    for (const Line& l : lines)
        if (l.text.starts_with(prefix)) out.push_back(l);
    return out;
}

}  // namespace cutscenetest
