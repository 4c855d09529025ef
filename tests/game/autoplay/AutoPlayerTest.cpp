// The built-in player on the fixture stage and menu, in a world like the runner's: it plays
// through the input layer alone, the same way for the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/characters/CharacterControl.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"
#include "tests/support/GameWorld.h"

namespace {

using ::testing::IsEmpty;
using ::testing::Not;
using Buttons = game::AutoPlayer::Buttons;

constexpr double kFrame = 1.0 / 60.0;

gametest::GameWorld::Options FixtureOptions(const std::string& folder) {
    gametest::GameWorld::Options options;
    options.folder = folder;
    options.frame = kFrame;
    options.clips = gametest::GameWorld::ClipsFor<game::SoundType>(0.02);
    for (const auto& clip : gametest::GameWorld::ClipsFor<game::BGMType>(0.02))
        options.clips.push_back(clip);
    return options;
}

// The fixtures name their buttons plainly; a name left empty is a button the scene lacks.
Buttons StageButtons() {
    Buttons b;
    b.newGame = b.newGameYes = "";
    b.storeNo = "No";
    b.sword = "Sword";
    b.kick = "Kick";
    b.dash = "Dash";
    b.special = {"Special1", "Special2", "Special3"};
    return b;
}

Buttons MenuButtons() {
    Buttons b = StageButtons();
    b.newGame = "New Game";
    b.newGameYes = "Yes";
    b.storeNo = "";
    return b;
}

// A world over one fixture folder, booted and in `scene`, with the player added the way the
// runner adds it; a simulated wall clock keeps the skill recharge frame-exact.
class Played : public gametest::GameWorld {
public:
    Played(const std::string& folder, const std::string& scene, uint64_t seed, Buttons buttons,
           tv::Input* hands = nullptr)
        : gametest::GameWorld(FixtureOptions(folder)) {
        world.SetClock(std::make_unique<tv::SimulatedClock>());
        world.random().Seed(seed);
        Load("00.Boot");
        Load(scene);
        Forget();
        input = world.GetSystem<tv::Input>();
        bot = &world.AddSystem<game::AutoPlayer>(hands ? *hands : *input, std::move(buttons));
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }
    bool Traced(std::string_view prefix) const { return !TraceMatching(prefix).empty(); }
    std::vector<std::string> PressWarnings() const {
        std::vector<std::string> out;
        for (const std::string& m : Messages(tv::LogLevel::Warning))
            if (m.starts_with("[Input] press")) out.push_back(m);
        return out;
    }
    tv::Object& Hero() { return *world.Find("Torvane", true); }

    tv::Input* input = nullptr;
    game::AutoPlayer* bot = nullptr;
};

TEST(AutoPlayer, ClearsTheStageAndDeclinesTheStorePopup) {
    Played run("stageplay", "11.Stage1", 1, StageButtons());
    ASSERT_TRUE(run.RunUntil([&] { return run.Traced("scene 11.Stage2"); }, 400))
        << "the stage was not cleared";
    EXPECT_TRUE(run.Traced("store.set SaveScore"));  // the clear ran its course
    EXPECT_FALSE(run.Traced("url"));                 // "no" to the store page
    EXPECT_FALSE(run.Traced("ad-video"));            // no game over on the way
    // It only ever taps what can be tapped.
    EXPECT_THAT(run.PressWarnings(), IsEmpty());
}

TEST(AutoPlayer, StartsANewGameFromTheMenuAndConfirmsIt) {
    Played run("menus", "01.Menu", 1, MenuButtons());
    ASSERT_TRUE(run.RunUntil([&] { return run.Traced("scene 02.Cinematic_Start 1"); }, 10));
    EXPECT_EQ(run.bot->taps(), 2u);  // new game, then yes
    EXPECT_THAT(run.PressWarnings(), IsEmpty());
    // Nothing to play in a cut-scene: it waits.
    run.Seconds(2);
    EXPECT_EQ(run.bot->taps(), 2u);
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameGame) {
    std::vector<std::vector<std::string>> traces;
    for (int i = 0; i < 2; ++i) {
        Played run("stageplay", "11.Stage1", 7, StageButtons());
        run.Seconds(30);
        ASSERT_GT(run.bot->taps(), 10u);
        std::vector<std::string> lines;
        for (const auto& l : run.trace)
            lines.push_back(std::to_string(l.time) + " " + l.text);
        traces.push_back(std::move(lines));
    }
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(AutoPlayer, ActsOnlyThroughTheInput) {
    // Its hands on an input no world reads: it sees the fight and taps away, and the hero
    // never stirs.
    tv::World elsewhere;
    tv::Input& deaf = elsewhere.AddSystem<tv::Input>();
    Played run("stageplay", "11.Stage1", 1, StageButtons(), &deaf);
    const tv::Vec3 start = run.Hero().transform().position();
    run.Seconds(12);
    EXPECT_GT(run.bot->taps(), 0u);
    const tv::Vec3 end = run.Hero().transform().position();
    EXPECT_NEAR(end.x, start.x, 1e-4);
    EXPECT_NEAR(end.z, start.z, 1e-4);
    EXPECT_THAT(run.LogMatching("W [CharacterControl] ClickAction1"), IsEmpty());
}

TEST(AutoPlayer, AScriptHoldingTheStickHasIt) {
    Played run("stageplay", "11.Stage1", 1, StageButtons());
    ASSERT_TRUE(run.RunUntil([&] { return run.bot->stick() != tv::Vec2(0, 0); }, 10));
    // The bot leans at full tilt; a script's lighter push still wins outright.
    run.input->SetScriptAxes({0.25f, 0});
    run.Frames(1);
    EXPECT_EQ(run.input->axes(), tv::Vec2(0.25f, 0));
    // Let go, and the bot's lean is back in the next frame.
    run.input->SetScriptAxes({0, 0});
    const tv::Vec2 leaning = run.bot->stick();
    run.Frames(1);
    EXPECT_EQ(run.input->axes(), leaning);
}

}  // namespace
