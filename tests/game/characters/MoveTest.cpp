/*
 * Puts the hero on a loaded stage, steps the game by frames and checks where he stands, which way
 * he faces and what state he is in. Each test sets up its input first, through a scripted stick,
 * queued key taps or a direct placement, and reads the result only after frames have run. Two
 * tables drive parameterised tests, one for the debug keys and one for the edges of the walkable
 * area; the rest are single scenes about running, facing, flinching and opening the next step.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "tests/game/characters/HeroFixture.h"

namespace herotest {
namespace {

using game::CharacterControl;
using game::MotionType;

// The hero stands in the first area (x 0 to 10, depth 1.8 to 6.4) at (5, 0, 4).
class Move : public HeroFixture {
protected:
    // This override hides the base set-up, so the explicit call is what keeps it. A frame runs
    // after the load, so every test body starts on a scene that has already ticked.
    void SetUp() override {
        HeroFixture::SetUp();
        Load("Field");
        Frames();
    }
    tv::Vec3 Where() { return Hero().transform().position(); }
    void Place(tv::Vec3 p) { Hero().transform().SetPosition(p); }
};

// The check is a plain function pointer, so the lambdas in the table must not capture anything.
struct KeyCase {
    tv::Key key;
    bool (*started)(const CharacterControl&);
    bool stopsTheRun;
};

class DebugKeys : public Move, public ::testing::WithParamInterface<KeyCase> {};

// The run is under way before x is read, so an unchanged x after the key's frame means that the
// action held him. The comparison is exact: one frame of running already makes the two values
// differ.
TEST_P(DebugKeys, StartTheirActionAndOnlyAttacksHoldTheHero) {
    const KeyCase& c = GetParam();
    Stick(1, 0);
    Frames();
    const float x = Where().x;
    Input().QueueKeyTap(c.key);
    Frames();
    EXPECT_TRUE(c.started(Hero()));
    EXPECT_EQ(Where().x == x, c.stopsTheRun);
}

INSTANTIATE_TEST_SUITE_P(
    Hero, DebugKeys,
    ::testing::Values(
        KeyCase{tv::Key::J, [](const CharacterControl& c) { return c.normalAttackCount == 1; },
                true},
        KeyCase{tv::Key::K, [](const CharacterControl& c) { return c.buttonAction2; }, true},
        KeyCase{tv::Key::L, [](const CharacterControl& c) { return c.buttonAction3; }, true},
        KeyCase{tv::Key::Semicolon, [](const CharacterControl& c) { return c.buttonAction4; },
                true},
        KeyCase{tv::Key::I, [](const CharacterControl& c) { return c.buttonDash; }, false},
        KeyCase{tv::Key::O, [](const CharacterControl& c) { return c.kickAttackCount == 1; },
                true}));

// K is queued before J, yet J acts, so the first key is the first in the hero's own order of
// checks, not in the order of the taps.
TEST_F(Move, OnlyTheFirstDebugKeyOfAFrameActs) {
    Input().QueueKeyTap(tv::Key::K);
    Input().QueueKeyTap(tv::Key::J);
    Frames();
    EXPECT_EQ(Hero().normalAttackCount, 1);
    EXPECT_FALSE(Hero().buttonAction2);
}

struct ClampCase {
    tv::Vec3 from;
    tv::Vec3 to;
};

class Clamp : public Move, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamp, PutsTheHeroBackInsideTheAreaKeepingHisHeight) {
    const ClampCase& c = GetParam();
    Hero().ClickAction1();  // busy: only the clamp moves him
    Place(c.from);
    Frames();
    const tv::Vec3 p = Where();
    EXPECT_FLOAT_EQ(p.x, c.to.x);
    EXPECT_FLOAT_EQ(p.y, c.to.y);
    EXPECT_FLOAT_EQ(p.z, c.to.z);
}

// Four rows cross one edge each and the last crosses two: (-1, 0, 8) lies left of 0 and beyond
// 6.4, so both coordinates are pulled back. The height of 0.5 in the first row shows that y is
// left alone.
INSTANTIATE_TEST_SUITE_P(Hero, Clamp,
                         ::testing::Values(ClampCase{{-2, 0.5f, 4}, {0, 0.5f, 4}},
                                           ClampCase{{12, 0, 4}, {10, 0, 4}},
                                           ClampCase{{5, 0, 1}, {5, 0, 1.8f}},
                                           ClampCase{{5, 0, 9}, {5, 0, 6.4f}},
                                           ClampCase{{-1, 0, 8}, {0, 0, 6.4f}}));

TEST_F(Move, NothingRunsWhileTheHeroIsScripted) {
    Hero().IsUpdate = false;
    // A clamp, a fall or a run would each change this position, so the exact match after five
    // frames rules out all three.
    Place({-3, 2, 9});
    Stick(1, 0);
    Input().QueueKeyTap(tv::Key::J);
    Frames(5);
    EXPECT_EQ(Where(), tv::Vec3(-3, 2, 9));
    EXPECT_EQ(Hero().normalAttackCount, 0);

    Hero().ScenarioEnd();
    Frames();
    EXPECT_NEAR(Where().x, 5 * kDt, 1e-3f) << "clamped onto the left marker, then run on";
    EXPECT_FLOAT_EQ(Where().z, 6.4f);
}

TEST_F(Move, TheStickRunsTurnsAndStepsToTheBeat) {
    CharacterControl& hero = Hero();
    const double start = Now();  // the game time of the frame in which he starts to run
    Stick(-1, 0);
    Frames();
    EXPECT_EQ(hero.motionType, MotionType::Run);
    EXPECT_FALSE(hero.IsRight);
    EXPECT_NEAR(hero.transform().forward().x, -1, 1e-4f);
    EXPECT_TRUE(Anim(hero).GetBool("run"));

    // One frame to the left took him to 5 - 5 * kDt, and a second to the right adds 5, which ends
    // just short of the edge at 10.
    Stick(1, 0);
    Seconds(1);
    EXPECT_TRUE(hero.IsRight);
    EXPECT_NEAR(hero.transform().forward().x, 1, 1e-4f);
    // Five units a second along the stage.
    EXPECT_NEAR(Where().x, 10 - 5 * kDt, 0.01f);
    // Steps are due 0.28, 0.56 and 0.84 s after the start; a fourth, at 1.12, would lie beyond the
    // time run so far.
    const std::vector<double> steps = TimesOf("sound FootStep");
    ASSERT_EQ(steps.size(), 3u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] - start, 0.28 * double(i + 1), kDt) << i;

    Stick(0, 0);
    Frames();
    EXPECT_EQ(hero.motionType, MotionType::Idle);
    const float x = Where().x;
    Seconds(1);
    EXPECT_EQ(TimesOf("sound FootStep").size(), 3u);
    EXPECT_FLOAT_EQ(Where().x, x);
}

TEST_F(Move, APushBelowTheThresholdIsARelease) {
    Stick(1, 0);
    Frames();
    Stick(0.03f, 0);  // 0.0009 squared
    Frames();
    EXPECT_EQ(Hero().motionType, MotionType::Idle);
    Stick(0.032f, 0);  // 0.001024 squared
    Frames();
    EXPECT_EQ(Hero().motionType, MotionType::Run);
}

TEST_F(Move, AStraightPushIntoTheDepthFacesLeft) {
    // A camera tilted down the depth axis turns an upward push into depth only.
    Find("Main Camera")->transform().SetEulerAngles({30, 0, 0});
    Stick(1, 0);
    Frames();
    ASSERT_TRUE(Hero().IsRight);
    Stick(0, 1);
    Frames();
    EXPECT_FALSE(Hero().IsRight);
    EXPECT_NEAR(std::abs(Hero().transform().forward().z), 1, 1e-4f);
}

TEST_F(Move, AFlinchingHeroDoesNotTurnButStillFalls) {
    CharacterControl& hero = Hero();
    Place({5, 1, 4});
    const tv::Vec3 facing = hero.transform().forward();
    hero.motionType = MotionType::Damage;
    Stick(-1, 0);
    Frames(5);
    EXPECT_EQ(hero.motionType, MotionType::Damage);
    EXPECT_EQ(hero.transform().forward(), facing);
    EXPECT_FALSE(Anim(hero).GetBool("run"));
    EXPECT_NEAR(Where().x, 5, 1e-4f);
    EXPECT_LT(Where().y, 1);
}

TEST_F(Move, TheRightEdgeOpensOnlyOnAClearedStep) {
    game::EnemyManager& waves = *game::EnemyManager::Instance;
    game::GameMain& stage = *game::GameMain::Instance;
    Place({10, 0, 4});
    waves.AddEnemyCount(1);  // the step's zombie lives
    Stick(1, 0);
    Frames(10);
    EXPECT_FLOAT_EQ(Where().x, 10);
    EXPECT_FLOAT_EQ(stage.StepAreaEnd->transform().position().x, 10);

    Stick(-1, 0);
    Frames(10);
    EXPECT_LT(Where().x, 10);

    // Running left has moved him off the edge, so he is put back before the zombie is taken off
    // the count.
    Place({10, 0, 4});
    waves.AddEnemyCount(-1);
    const int wave = waves.currentStep;
    Stick(1, 0);
    Frames();
    EXPECT_FLOAT_EQ(Where().x, 10) << "the hero stands in the frame that opens the way";
    EXPECT_FLOAT_EQ(stage.StepAreaEnd->transform().position().x, 20);
    EXPECT_EQ(waves.currentStep, wave + 1);
    // The step must advance once only, although the hero is still running right in this second
    // frame.
    Frames();
    EXPECT_GT(Where().x, 10);
    EXPECT_EQ(waves.currentStep, wave + 1);
}

}  // namespace
}  // namespace herotest
