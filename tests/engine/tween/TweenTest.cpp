/*
 * Checks that tweens move and shake objects over game time, finish on the right frame, and leave
 * nothing behind. The tests start a tween, step the world in sixtieths of a second and look at the
 * object just before and just after the frame it should end on. The active count then shows that
 * finished tweens were released. Later tests cover what happens when tweens meet: a shake during a
 * shake, a move that replaces another, new tweens from a completion callback, and objects
 * destroyed on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

using tv::Vec3;

// Durations turn into frame counts with this: 1 s is 60 frames, 0.5 s is 30 and 0.1 s is 6.
constexpr double kDt = 1.0 / 60.0;

// A plain struct made inside each test, so it serves simple and parameterized tests alike. The
// order of the members matters: tweens is taken from the world declared above it.
struct TweenFixture {
    tv::World world;
    tv::TweenSystem& tweens = world.AddSystem<tv::TweenSystem>();

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kDt);
    }
};

void ExpectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A hero walking to his mark under a turned, scaled parent, in either space.
struct MoveCase {
    const char* name;
    tv::TweenSpace space;
    tv::Ease ease;
};

class MoveTo : public ::testing::TestWithParam<MoveCase> {};

// The same target is read as a world or a local position, depending on the case.
TEST_P(MoveTo, ArrivesExactlyAtItsTargetOnTheLastFrameOfItsTime) {
    TweenFixture f;
    tv::Object& stage = f.world.CreateObject("Stage");
    // Offset, turn and scale make local and world coordinates differ, so a move carried out in the
    // wrong space would miss the target.
    stage.transform().SetPosition({10, 0, 2});
    stage.transform().SetEulerAngles({0, 30, 0});
    stage.transform().SetLocalScale({2, 2, 2});
    tv::Object& hero = f.world.CreateObject("Torvane", &stage.transform());
    hero.transform().SetLocalPosition({-3, 0, 1});
    const Vec3 target(4.5f, 0.25f, 3.3f);
    int completions = 0;
    f.tweens.MoveTo(hero, target, 1.0f, GetParam().ease, GetParam().space, [&] { ++completions; });
    // Reads the position in the space the tween works in.
    const auto where = [&] {
        return GetParam().space == tv::TweenSpace::World ? hero.transform().position()
                                                         : hero.transform().localPosition();
    };

    // One frame short of the full second: not there yet, and no callback.
    f.Frame(59);
    EXPECT_NE(where(), target);
    EXPECT_EQ(completions, 0);
    f.Frame();
    EXPECT_EQ(completions, 1);
    // A local position can be set to the target itself and must match exactly. A world position
    // passes through the parent's turn and scale, which costs some rounding.
    if (GetParam().space == tv::TweenSpace::Local)
        EXPECT_EQ(where(), target);
    else
        ExpectNear(where(), target);
    // Further frames must not call back a second time.
    f.Frame(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTo,
    ::testing::Values(MoveCase{"World", tv::TweenSpace::World, tv::Ease::Linear},
                      MoveCase{"Local", tv::TweenSpace::Local, tv::Ease::Linear},
                      MoveCase{"LocalEased", tv::TweenSpace::Local, tv::Ease::InOutCubic},
                      MoveCase{"WorldOvershooting", tv::TweenSpace::World, tv::Ease::OutBack}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(MoveTo, FollowsTheEasingOnTheWay) {
    TweenFixture f;
    tv::Object& o = f.world.CreateObject("Box");
    f.tweens.MoveTo(o, {10, 0, 0}, 1.0f, tv::Ease::InQuad);
    // Halfway in time, InQuad gives 0.5 * 0.5 = 0.25, so the box is at 2.5 of 10.
    f.Frame(30);
    ExpectNear(o.transform().position(), {2.5f, 0, 0}, 1e-4f);
}

// Game time drives tweens: a pause holds them, a faster game finishes them sooner.
struct ScaleCase {
    const char* name;
    float timeScale;
    int framesToArrive;  // 0: never, while at this scale
};

class ScaledTime : public ::testing::TestWithParam<ScaleCase> {};

// A step advances game time by scale / 60 s, so the half-second move needs 30 / scale frames: 15
// at double speed and 60 at half.
TEST_P(ScaledTime, SetsTheFrameOfArrival) {
    TweenFixture f;
    tv::Object& o = f.world.CreateObject("Zombie");
    f.world.SetTimeScale(GetParam().timeScale);
    f.tweens.MoveTo(o, {0, 0, 6}, 0.5f);
    const int frames = GetParam().framesToArrive;
    // Two seconds of paused frames move nothing. The full 30 frames are still needed afterwards,
    // so the pause used up none of the duration.
    if (frames == 0) {
        f.Frame(120);
        EXPECT_EQ(o.transform().position(), Vec3(0));
        f.world.SetTimeScale(1);
        f.Frame(30);
    } else {
        f.Frame(frames - 1);
        EXPECT_LT(o.transform().position().z, 6);
        f.Frame();
    }
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 6));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaledTime,
                         ::testing::Values(ScaleCase{"Normal", 1, 30}, ScaleCase{"Double", 2, 15},
                                           ScaleCase{"Half", 0.5f, 60}, ScaleCase{"Paused", 0, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ShakeScale, BouncesOutwardAndReturnsToTheOriginalScale) {
    TweenFixture f;
    tv::Object& score = f.world.CreateObject("ScoreNumber");
    const Vec3 own(1.5f, 1.5f, 1);
    score.transform().SetLocalScale(own);
    const Vec3 amplitude(0.1f, 2.0f, 0);
    // With 0 on z, that axis must keep its value exactly while the others bounce.
    f.tweens.ShakeScale(score, amplitude, 0.5f);
    float tallest = own.y;
    // Half a second is 30 frames; the loop watches the first 29 and the last one is checked alone,
    // as it must restore the scale.
    for (int i = 0; i < 29; ++i) {
        f.Frame();
        const Vec3 s = score.transform().localScale();
        EXPECT_GE(s.x, own.x);
        EXPECT_LE(s.x, own.x + amplitude.x);
        EXPECT_LE(s.y, own.y + amplitude.y);
        EXPECT_EQ(s.z, own.z);
        tallest = std::max(tallest, s.y);
    }
    // The range checks would also pass if nothing moved. This asks for a real bounce: above 1.5 +
    // 1 = 2.5, where the limit is 3.5.
    EXPECT_GT(tallest, own.y + amplitude.y / 2);
    f.Frame();
    EXPECT_EQ(score.transform().localScale(), own);
    EXPECT_EQ(f.tweens.activeCount(), 0u);
}

TEST(ShakeScale, AGainDuringAShakeStillEndsOnTheOwnScale) {
    TweenFixture f;
    tv::Object& score = f.world.CreateObject("ScoreNumber");
    f.tweens.ShakeScale(score, {0.1f, 2, 0}, 0.5f);
    f.Frame(5);
    // Makes sure the second shake starts from a distorted scale. If it took that as the object's
    // own, it would end on the wrong size.
    ASSERT_NE(score.transform().localScale(), Vec3(1));
    f.tweens.ShakeScale(score, {0.1f, 2, 0}, 0.5f);
    f.Frame(5);
    // Cancelling puts the scale back too.
    f.tweens.Cancel(score);
    EXPECT_EQ(score.transform().localScale(), Vec3(1));
    // After a cancel a new shake must run its whole length and end on the same scale again.
    f.tweens.ShakeScale(score, {0.1f, 2, 0}, 0.5f);
    f.Frame(30);
    EXPECT_EQ(score.transform().localScale(), Vec3(1));
}

TEST(Tween, EndsWithItsObjectAndNeverCompletes) {
    TweenFixture f;
    tv::Object& zombie = f.world.CreateObject("Zombie");
    tv::Object& head = f.world.CreateObject("Head", &zombie.transform());
    tv::Object& other = f.world.CreateObject("Other");
    int completions = 0;
    // The handle is kept so that the tween can still be asked about once its object is gone.
    const tv::TweenHandle walk = f.tweens.MoveTo(zombie, {5, 0, 0}, 1.0f, tv::Ease::Linear,
                                                 tv::TweenSpace::World, [&] { ++completions; });
    // A tween on the child, to see that it ends when only the parent is destroyed by name.
    f.tweens.ShakeScale(head, {1, 1, 1}, 1.0f);
    f.tweens.MoveTo(other, {1, 0, 0}, 1.0f);
    f.Frame(10);
    f.world.Destroy(&zombie);  // with its child, at the end of the frame
    // With the ten frames before, this is longer than any of the three tweens, so the one on the
    // surviving object has arrived.
    f.Frame(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(f.tweens.IsRunning(walk));
    EXPECT_EQ(f.tweens.activeCount(), 0u);
    EXPECT_EQ(other.transform().position(), Vec3(1, 0, 0));
}

TEST(Tween, ANewMoveReplacesTheOldOneAndCompletionsMayChain) {
    // One slot: chaining must grow the pool rather than lose a tween.
    tv::World world;
    tv::TweenSystem& tweens = world.AddSystem<tv::TweenSystem>(1);
    tv::Object& hero = world.CreateObject("Torvane");
    int first = 0;
    tweens.MoveTo(hero, {9, 9, 9}, 1.0f, tv::Ease::Linear, tv::TweenSpace::World, [&] { ++first; });
    world.Step(kDt);
    std::string log;
    // Replaces the running move although it works in the other space. Its callback starts two more
    // tweens while the system is still finishing this one, and the pool has a single slot.
    tweens.MoveTo(hero, {1, 0, 0}, 0.1f, tv::Ease::Linear, tv::TweenSpace::Local, [&] {
        log += "there ";
        tweens.MoveTo(hero, {1, 1, 0}, 0.1f, tv::Ease::Linear, tv::TweenSpace::Local,
                      [&] { log += "back"; });
        // A shake runs beside a move on the same object and doesn't replace it, so two slots are
        // needed at once.
        tweens.ShakeScale(hero, {1, 1, 1}, 0.05f);
    });
    // Long enough for both short moves and also for the replaced one-second move, so a count of 0
    // means it was dropped and is not just late.
    for (int i = 0; i < 60; ++i)
        world.Step(kDt);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(log, "there back");
    EXPECT_EQ(hero.transform().position(), Vec3(1, 1, 0));
    EXPECT_EQ(hero.transform().localScale(), Vec3(1));
    EXPECT_GE(tweens.capacity(), 2u);
}

}  // namespace
