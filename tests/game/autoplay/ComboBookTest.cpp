// The bot's combo book against the hero's own chain rules: tapping each combo as the book
// says, each tap on its cue and a person's pace apart, plays the combo out to its last hit.
#include <gtest/gtest.h>

#include <string>

#include "game/autoplay/ComboBook.h"
#include "game/autoplay/StageView.h"
#include "game/characters/CharacterControl.h"
#include "game/services/SoundType.h"
#include "tests/support/GameWorld.h"

namespace {

using game::ComboBook;

constexpr double kFrame = 0.01;
constexpr double kPace = 0.2;

struct Row {
    const char* combo;
    const char* lastHit;  // what the hero logs or traces as the combo's last hit starts
};

class ComboBookPlays : public ::testing::TestWithParam<Row> {};

gametest::GameWorld::Options Arena() {
    gametest::GameWorld::Options o;
    o.folder = "combos";  // the hero faces a sparring zombie inside his reach
    o.frame = kFrame;
    o.logLevel = tv::LogLevel::Info;
    o.clips = gametest::GameWorld::ClipsFor<game::SoundType>(0.02);
    return o;
}

TEST_P(ComboBookPlays, ToItsLastHit) {
    const ComboBook::Combo* combo = ComboBook::Named(GetParam().combo);
    ASSERT_NE(combo, nullptr);
    gametest::GameWorld arena(Arena());
    arena.Load("Arena");
    arena.Frames(1);
    game::CharacterControl& hero =
        *arena.world.Find("Hero", true)->GetComponent<game::CharacterControl>();

    size_t step = 0;
    double lastTap = -1;
    for (int frame = 0; frame < 800 && step < combo->steps.size(); ++frame) {
        const ComboBook::Step& s = combo->steps[step];
        if (arena.Now() - lastTap >= kPace &&
            ComboBook::Ready(s.cue, game::StageView::HeroOf(hero))) {
            switch (s.tap) {
                case ComboBook::Tap::Sword:
                    hero.ClickAction1();
                    break;
                case ComboBook::Tap::Kick:
                    hero.ClickKick();
                    break;
                case ComboBook::Tap::Dodge:
                    hero.ClickDash();  // nothing holds the stick
                    break;
            }
            lastTap = arena.Now();
            ++step;
        }
        arena.Frames(1);
    }
    ASSERT_EQ(step, combo->steps.size()) << "a cue never came";
    arena.Seconds(3);
    const std::string last = GetParam().lastHit;
    EXPECT_TRUE(!arena.LogMatching(last).empty() || !arena.TraceMatching(last).empty())
        << "no \"" << last << "\"";
    // And it comes to rest: nothing of the chain holds the hero any longer.
    EXPECT_TRUE(ComboBook::Ready(ComboBook::Cue::Free, game::StageView::HeroOf(hero)));
}

INSTANTIATE_TEST_SUITE_P(
    Book, ComboBookPlays,
    ::testing::Values(
        Row{"A + A + A + A", "W [CharacterControl] EndAction1 - Attack noraml 4"},
        Row{"K + K", "sound Kick2"}, Row{"A + K + K", "sound Kick2"},
        Row{"A + K + A + A + A", "I [CharacterControl] EndAction - Attack Sp2 - 3"},
        Row{"A + A + K + A + A + A", "I [CharacterControl] EndAction - Attack Sp2 - 3"},
        Row{"A + D + A + A + A", "I [CharacterControl] EndAction1 - Attack Sp1 - 3"},
        Row{"A + A + D + A + A + A", "I [CharacterControl] EndAction1 - Attack Sp1 - 3"}),
    [](const ::testing::TestParamInfo<Row>& row) {
        std::string name;
        for (const char* c = row.param.combo; *c; ++c)
            if (*c != ' ' && *c != '+') name += *c;
        return name;
    });

}  // namespace
