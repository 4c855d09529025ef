/*
 * Sets up an engine world for a test, with the services it needs, generated sound clips and a
 * capture of each log and trace line under the game time it was written at. The order of
 * construction matters: captures go in before the services are added, so their start-up lines are
 * kept, and clips are written before the services are given their folder. The log is shared by the
 * whole process, so the destructor puts its settings back for the next test.
 */
#include "tests/support/GameWorld.h"

#include <algorithm>

#include "engine/app/EngineServices.h"
#include "engine/audio/WavWriter.h"
#include "engine/store/StoreSystem.h"

namespace gametest {

namespace {

// Lines come as "<time> <rest>"; the game time the capture keeps stands in for the stamp.
std::string AfterStamp(std::string_view line) {
    // "1.50 W [Input] late" becomes "W [Input] late"; a line without a space is kept whole.
    const size_t space = line.find(' ');
    return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

}  // namespace

std::string_view GameWorld::Line::message() const {
    // A view into text, so it must not outlive the line. A text without a letter and a space in
    // front comes back unchanged.
    const std::string_view t = text;
    return t.size() >= 2 && t[1] == ' ' ? t.substr(2) : t;
}

// The level is saved here, before an option can change it in the body.
GameWorld::GameWorld(const Options& options)
    : content(FixtureFolder(options.folder)), frame_(options.frame), savedLevel_(tv::Log::Level()) {
    // Every test sees the errors that are written once a run.
    tv::Log::ResetOnce();
    if (options.logLevel) tv::Log::SetLevel(*options.logLevel);
    tv::Log::SetCapture([this](tv::LogLevel level, std::string_view l) {
        log.push_back({Now(), level, AfterStamp(l)});
    });
    world.trace().SetCapture([this](std::string_view l) {
        trace.push_back({Now(), tv::LogLevel::Info, AfterStamp(l)});
    });
    WriteClips(options);
    tv::EngineServices::Settings settings;
    settings.contentFolder = content.root();
    // Left unset without clips, as no folder has been created then.
    if (!options.clips.empty()) settings.clipFolder = clips.path();
    settings.dataFolder = options.dataFolder;
    settings.version = options.version;
    settings.deviceLanguage = options.deviceLanguage;
    settings.scenes = &content;
    std::string error;
    EXPECT_TRUE(tv::EngineServices::Add(world, settings, error)) << error;
}

GameWorld::~GameWorld() {
    // The capture holds this object's address and must go before the members do. The trace capture
    // belongs to the world, which is declared last and so destroyed first, while the line lists
    // still exist.
    tv::Log::SetCapture(nullptr);
    tv::Log::SetLevel(savedLevel_);
    tv::Log::ResetOnce();
}

std::filesystem::path GameWorld::FixtureFolder(std::string_view folder) {
    return std::filesystem::path(TORVANE_FIXTURES_DIR) / "game" / folder;
}

void GameWorld::WriteClips(const Options& options) {
    if (options.clips.empty()) return;
    std::string error;
    // Named after the last part of the folder, so ".../content" gives "tv-content". A failure is
    // reported and leaves the world without clips.
    if (!clips.Create("tv-" + std::filesystem::path(options.folder).filename().string(), error)) {
        ADD_FAILURE() << error;
        return;
    }
    for (const Clip& clip : options.clips) {
        const std::string path = (clips.path() / (clip.name + ".wav")).string();
        EXPECT_TRUE(tv::WavWriter::WriteTone(path, clip.seconds, 440.0, 8000, &error)) << error;
    }
}

// A failed assertion leaves only this function; the caller carries on unless it checks for the
// failure.
void GameWorld::Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, &error)) << error;
}

void GameWorld::Frames(int n) {
    for (int i = 0; i < n; ++i)
        world.Step(frame_);
}

void GameWorld::Seconds(double s) {
    // Adding a half rounds to the nearest frame: 0.04 s at 60 frames a second is 2.4 frames, and
    // 2.9 is cut to 2.
    Frames(static_cast<int>(s / frame_ + 0.5));
}

void GameWorld::Forget() {
    log.clear();
    trace.clear();
}

tv::PersistentStore& GameWorld::Store() {
    return world.GetSystem<tv::StoreSystem>()->store();
}

size_t GameWorld::CountNamed(std::string_view name) const {
    // The world's list can still hold destroyed objects, so they are passed over.
    return static_cast<size_t>(
        std::count_if(world.objects().begin(), world.objects().end(),
                      [name](const auto& o) { return !o->destroyed() && o->name() == name; }));
}

std::vector<std::string> GameWorld::LogMatching(std::string_view prefix) const {
    return Matching(log, prefix);
}

std::vector<std::string> GameWorld::TraceMatching(std::string_view prefix) const {
    return Matching(trace, prefix);
}

std::vector<std::string> GameWorld::Messages(tv::LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : log)
        if (l.level == level) out.emplace_back(l.message());
    return out;
}

std::vector<std::string> GameWorld::Matching(const std::vector<Line>& lines,
                                             std::string_view prefix) {
    std::vector<std::string> out;
    // An empty prefix matches every line.
    for (const Line& l : lines)
        if (l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

}  // namespace gametest
