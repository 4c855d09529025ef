/*
 * Runs the game's real stage scenes in a test world whose clock, frame length and random seed are
 * fixed, so that a run can be repeated. Opening a stage loads the boot scene first, for the
 * services the stage relies on, and then clears the captured lines. Tests then step frames and
 * look at the stage through the game's own instances, which exist only once a stage is open.
 */
#include "tests/game/stages/StagesFixture.h"

#include <memory>

#include "engine/core/Time.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"

namespace stages {

namespace {

// The base class appends this folder to its fixtures path, and joining an absolute path with
// std::filesystem replaces what stands before it.
gametest::GameWorld::Options GameContent() {
    gametest::GameWorld::Options options;
    // An absolute folder: the game's own content rather than a fixture.
    options.folder = std::string(TORVANE_SOURCE_DIR) + "/content";
    options.frame = kFrame;
    options.deviceLanguage = "English";
    // Short clips for every sound and piece of music, so that the game plays them as usual.
    options.clips = gametest::GameWorld::ClipsFor<game::SoundType>(0.02);
    for (const gametest::GameWorld::Clip& clip : gametest::GameWorld::ClipsFor<game::BGMType>(0.02))
        options.clips.push_back(clip);
    return options;
}

}  // namespace

const std::vector<StageRow>& Stages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<StageRow> rows = {
        {"Stage1", 1, "11.Stage2", Intro::None},
        {"Stage2", 2, "11.Stage3", Intro::None},
        {"Stage3", 3, "02.Cinematic_Start 2", Intro::EndEntry},
        {"Stage4", 4, "11.Stage5", Intro::Timeline},
        {"Stage5", 5, "11.Stage6", Intro::None},
        {"Stage6", 6, "11.Stage7", Intro::EndEntry},
        {"Stage7", 7, "11.Stage8", Intro::None},
        {"Stage8", 8, "02.Cinematic_Start 3", Intro::Timeline},
        {"Stage9", 9, "11.Stage10", Intro::EndEntry},
        {"Stage10", 10, "11.StageEnding", Intro::None},
    };
    return rows;
}

std::string SceneOf(int stage) {
    return "11.Stage" + std::to_string(stage);
}

StagesFixture::StagesFixture() : gametest::GameWorld(GameContent()) {
    world.SetClock(std::make_unique<tv::SimulatedClock>());
    world.random().Seed(1);
}

void StagesFixture::Open(int stage) {
    Load("00.Boot");
    // Drops what booting wrote, so log and trace checks see only the stage's own lines.
    Forget();
    Load(SceneOf(stage));
}

tv::Input& StagesFixture::Input() {
    return *world.GetSystem<tv::Input>();
}

// Hides the base class's Frames, which is not virtual: Seconds still steps through the base
// version and leaves lastFrame as it was.
void StagesFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        lastFrame = Now();
        world.Step(kFrame);
    }
}

bool StagesFixture::RunUntil(double seconds, bool (*done)(StagesFixture&)) {
    const double end = Now() + seconds;
    // The condition is tested before the first frame, so one that already holds costs no frame;
    // the test after the loop counts one met in the very last frame.
    while (!done(*this) && Now() < end)
        Frames(1);
    return done(*this);
}

tv::Object* StagesFixture::Object(std::string_view path) {
    return world.Find(path, true);
}

bool StagesFixture::Shown(std::string_view path) {
    const tv::Object* o = Object(path);
    return o && o->activeInHierarchy();
}

game::CharacterControl& StagesFixture::Hero() {
    return *Stage().Torvane->GetComponent<game::CharacterControl>();
}

}  // namespace stages
