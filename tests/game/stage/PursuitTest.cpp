/*
 * Puts one zombie near the hero in the "Field" scene, starts its pursuit and checks where it goes,
 * which way it faces and which motion it plays. At its start the pursuit draws a random delay
 * during which the depth is held, so the tests choose a seed that gives the kind of draw they
 * need. The first step is checked exactly from a table of rows. The remaining tests let time pass
 * to cover the leap, the pause, death and the entrance.
 */
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/characters/ZombieModify.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/PopupPause.h"
#include "tests/game/stage/StageFixture.h"

namespace game::test {
namespace {

class PursuitTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Open("Field");
        Frames(1);
    }
    CharacterControl& Zombie() { return Character("Zombie"); }
    CharacterFollow& Follow() { return *Object("Zombie").GetComponent<CharacterFollow>(); }
    ZombieModify& Looks() { return *Object("Zombie").GetComponent<ZombieModify>(); }
    tv::Vec3 At() { return Object("Zombie").transform().position(); }
    void Place(tv::Vec3 zombie) { Object("Zombie").transform().SetPosition(zombie); }

    // Starts the pursuit with the first draw of a seed that is a delay (100 to 399 steps, the
    // draw itself) or not (0 to 99: no delay); returns the draw.
    int StartWithDraw(bool delayed) {
        // Tries seeds on a separate generator until one has the wanted first draw, then gives that
        // seed to the world. This holds only while StartFollow's first draw is also Range(0, 400)
        // and nothing else draws between Seed and StartFollow.
        for (uint64_t seed = 1;; ++seed) {
            tv::Random probe(seed);
            const int draw = probe.Range(0, 400);
            if ((draw >= 100) != delayed) continue;
            world.random().Seed(seed);
            Follow().StartFollow();
            return draw;
        }
    }
    void StartWithoutDelay() {
        StartWithDraw(false);
        EXPECT_EQ(Follow().FreezeZ(), 0);
    }
    // Compares directions on the ground alone, with height set to zero on both sides. A product
    // above 0.999 means less than about 2.6 degrees apart. The target must not share the zombie's
    // x and z, since a vector of length zero has no direction.
    bool Faces(const tv::Vec3& target) {
        tv::Vec3 to = target - At();
        to.y = 0;
        const tv::Vec3 f = Object("Zombie").transform().forward();
        return glm::dot(glm::normalize(to), glm::normalize(tv::Vec3(f.x, 0, f.z))) > 0.999f;
    }
};

// A step covers 0.01 along each free axis: (8, 0, 6) becomes (7.99, 0, 5.99), or (7.99, 0, 6)
// while a delay holds the depth. At 0.3 from the hero along x the delay is dropped, so z moves
// from 2 to 2.01 at once. At 0.05 the zombie stands and strikes, with Action2 for attack type 1
// and Action3 for type 2.
struct StepRow {
    std::string name;
    tv::Vec3 zombie;  // the hero stands at (5, 0, 4)
    bool delayed;
    int attackType;
    tv::Vec3 after;  // where the first step leaves the zombie
    MotionType motion;
    bool unfreezes;  // ">>> FollowPerson freezeZ set 0"
};

class FirstStep : public PursuitTest, public ::testing::WithParamInterface<StepRow> {};

// The first step runs inside StartFollow.
TEST_P(FirstStep, MovesTurnsAndStrikesByTheRules) {
    const StepRow& row = GetParam();
    Place(row.zombie);
    Looks().AttackType = row.attackType;
    // The field's own frame has run already, so the log is emptied to tie the "freezeZ" line to
    // this start.
    log.clear();
    const int draw = StartWithDraw(row.delayed);
    // The first step has counted one off the delay, unless it dropped it.
    EXPECT_EQ(Follow().FreezeZ(), row.delayed && !row.unfreezes ? draw - 1 : 0);
    EXPECT_EQ(Logged("W >>> FollowPerson freezeZ set 0"), row.unfreezes);
    const tv::Vec3 at = At();
    EXPECT_NEAR(at.x, row.after.x, 1e-5f);
    EXPECT_NEAR(at.y, row.after.y, 1e-5f);
    EXPECT_NEAR(at.z, row.after.z, 1e-5f);
    EXPECT_EQ(Zombie().motionType, row.motion);
    EXPECT_TRUE(Faces({5, 0, 4}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pursuit, FirstStep, ::testing::Values(
    //      name                                  zombie          delayed kind  after            motion        unfreezes
    StepRow{"NoDelayMovesAlongBothAxes",          {8, 0, 6},      false, 1, {7.99f, 0, 5.99f}, MotionType::Run,     false},
    StepRow{"DelayHoldsTheDepth",                 {8, 0, 6},      true,  1, {7.99f, 0, 6},     MotionType::Run,     false},
    StepRow{"LevelAlongXDropsTheDelay",           {5.3f, 0, 2},   true,  1, {5.29f, 0, 2.01f}, MotionType::Run,     true},
    StepRow{"DeepZombieWalksOnlyTheDepth",        {8, 0, 7.5f},   false, 1, {8, 0, 7.49f},     MotionType::Run,     false},
    StepRow{"ExactlyLevelKeepsItsX",              {5, 0, 1},      false, 1, {5, 0, 1.01f},     MotionType::Run,     false},
    StepRow{"CloseStrikesWithTheFirstAttack",     {5.05f, 0, 4},  false, 1, {5.05f, 0, 4},     MotionType::Action2, false},
    StepRow{"CloseStrikesWithTheSecondAttack",    {5, 0, 4.08f},  false, 2, {5, 0, 4.08f},     MotionType::Action3, false},
    StepRow{"CloseAndDelayedDropsTheDelayAndStrikes", {5.05f, 0, 4}, true, 1, {5.05f, 0, 4},   MotionType::Action2, true},
    StepRow{"AnyOtherKindDoesNotStrike",          {5.05f, 0, 4},  false, 0, {5.05f, 0, 4},     MotionType::Idle,    false}),
    ByRowName());
// clang-format on

// Beyond the far edge a zombie always counts as moving, so it never strikes from there.
TEST_F(PursuitTest, ADeepZombieNeverStrikesEvenRightByTheHero) {
    // The zombie is 0.05 from the hero along both axes, a distance at which the rows above strike.
    // At z 7.5 it keeps running instead, and its x does not change.
    Object("Torvane").transform().SetPosition({5, 0, 7.55f});
    Place({5.05f, 0, 7.5f});
    Looks().AttackType = 1;
    StartWithoutDelay();
    Seconds(0.5);
    EXPECT_EQ(Zombie().motionType, MotionType::Run);
    EXPECT_NEAR(At().x, 5.05f, 1e-5f);
}

TEST_F(PursuitTest, AfterTheLeapTheZombieStrikesWithItsHandsFromFurtherOff) {
    Place({5.05f, 0, 4});
    // Type 3 is used up by a single leap: the start plays Action4, sets the type to 1 and widens
    // the striking distance to 0.7.
    Looks().AttackType = 3;
    StartWithoutDelay();
    EXPECT_EQ(Zombie().motionType, MotionType::Action4);
    EXPECT_EQ(Looks().AttackType, 1);
    EXPECT_FLOAT_EQ(Follow().NearMax, 0.7f);
    Seconds(2.6);  // the leap is over; the pursuit still holds for its one-second check
    // At 0.6 from the hero the zombie is inside the widened distance, so it strikes without
    // moving. Before the leap it would have walked, as the row at 0.3 does.
    Place({5.6f, 0, 4});
    const tv::Vec3 before = At();
    Seconds(1);
    EXPECT_EQ(Zombie().motionType, MotionType::Action2);
    EXPECT_EQ(At(), before);
}

TEST_F(PursuitTest, ThePauseHoldsEveryZombieUntilAtMostASecondAfterItEnds) {
    StartWithoutDelay();
    Frames(10);
    Stage().ClickMenu();
    const tv::Vec3 held = At();
    Frames(120);
    EXPECT_EQ(At(), held);
    Object("Stage/Canvas/PopupPause").GetComponent<PopupPause>()->ClickResume();
    EXPECT_FALSE(Stage().IsPopupPause);
    const double resumed = Now();
    // The limit of 2 s only ends the wait if the zombie stays put. The real bound is checked
    // below: one second, plus a frame and a half for the stepping.
    while (At() == held && Now() < resumed + 2)
        Frames(1);
    EXPECT_NE(At(), held);
    EXPECT_LE(Now() - resumed, 1.0 + 1.5 * kFrame);
}

TEST_F(PursuitTest, ADeadZombiesPursuitEndsWithoutMovingIt) {
    StartWithoutDelay();
    Frames(5);
    Kill(Zombie());
    const tv::Vec3 at = At();
    Frames(30);
    // The routine must have ended, not merely paused. Height is left out of the comparison, so
    // only movement along the ground counts as pursuit.
    EXPECT_EQ(Follow().RoutineCount(), 0u);
    EXPECT_FLOAT_EQ(At().x, at.x);
    EXPECT_FLOAT_EQ(At().z, at.z);
}

TEST_F(PursuitTest, AnEnteringZombieLeavesItsPursuitToItsEntrance) {
    // Set before StartFollow, which then starts no routine and does not take the first step
    // either, so the position can be compared exactly with the one in the scene.
    Zombie().IsWake = true;
    Follow().StartFollow();
    EXPECT_EQ(Follow().RoutineCount(), 0u);
    EXPECT_EQ(At(), tv::Vec3(8, 0, 4));
}

}  // namespace
}  // namespace game::test
