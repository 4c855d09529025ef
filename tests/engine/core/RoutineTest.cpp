/*
 * Steps a world at a fixed 1/60 s and compares a journal of frame-stamped lines, which pins down
 * the frame and the order in which coroutines go on, stop or die with their object. The routines
 * are members of one test component, and a fixture ties it to a world and a journal. Between steps
 * the clock already stands at the next frame's start: after n steps it reads n/60 s, and frame n+1
 * begins there. A wait of 0.1 s (six frames) started at that point therefore ends in frame n+7.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/DestroyAfter.h"
#include "engine/core/World.h"

namespace {

using tv::Routine;

constexpr double kDt = 1.0 / 60.0;

// Records what happens, in order, with the frame it happened in.
struct Journal {
    std::vector<std::string> lines;
    void Add(const tv::World& w, const std::string& what) {
        lines.push_back(std::to_string(w.time().frameCount()) + " " + what);
    }
};

// Its routines reach the journal through a raw pointer, which must be set before the first one
// starts, since a routine runs at once up to its first co_await.
class Waiter : public tv::Component {
public:
    Journal* journal = nullptr;
    // The tag is taken by value so that the coroutine frame owns it; a reference to the caller's
    // temporary would dangle after the first wait.
    Routine WaitThenLog(double seconds, std::string tag) {
        journal->Add(world(), tag + " begin");
        co_await tv::Wait(seconds);
        journal->Add(world(), tag + " end");
    }
    Routine NextThenLog(std::string tag) {
        journal->Add(world(), tag + " begin");
        co_await tv::NextFrame();
        journal->Add(world(), tag + " next");
        co_await tv::EndOfFrame();
        journal->Add(world(), tag + " end-of-frame");
    }
    // Never returns, so it ends only by a stop or with its object. It logs after each wait:
    // started at 0, in frames 7, 13, 19.
    Routine Forever(std::string tag) {
        while (true) {
            co_await tv::Wait(0.1);
            journal->Add(world(), tag);
        }
    }
    Routine DestroySelfThenContinue() {
        journal->Add(world(), "self begin");
        co_await tv::Wait(0.0);
        // Destroys the component whose member function is running. The next line still uses
        // world() and journal, so the component's memory has to outlast this step.
        world().DestroyNow(&gameObject());
        journal->Add(world(), "self after destroy");  // this step still finishes
        co_await tv::Wait(0.0);
        journal->Add(world(), "self never");
    }
    void Update() override {
        if (logUpdates) journal->Add(world(), "update");
    }
    bool logUpdates = false;
};

// The journal is destroyed before the world, being declared after it, so the component must not
// log during teardown.
struct Fixture {
    tv::World world;
    Journal journal;
    Waiter* waiter = nullptr;
    Fixture() {
        tv::Object& o = world.CreateObject("W");
        waiter = o.AddComponent<Waiter>();
        waiter->journal = &journal;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kDt);
    }
};

TEST(Routine, FirstStepRunsBeforeTheStarterGoesOn) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->WaitThenLog(1.0, "a"));
    f.journal.Add(f.world, "after start");
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"0 a begin", "0 after start"}));
}

TEST(Routine, WaitOfThreeQuartersIsFortyFiveFrames) {
    Fixture f;
    // Started before the first frame, at 0: 45 frames of 1/60 s pass, and the routine goes on
    // in the frame that begins at 0.75.
    f.waiter->StartRoutine(f.waiter->WaitThenLog(0.75, "a"));
    f.Frames(45);
    EXPECT_EQ(f.journal.lines.size(), 1u);
    f.Frames(1);
    ASSERT_EQ(f.journal.lines.size(), 2u);
    EXPECT_EQ(f.journal.lines[1], "46 a end");
}

TEST(Routine, ZeroWaitResumesNextFrameNotThisOne) {
    Fixture f;
    f.Frames(1);
    f.waiter->StartRoutine(f.waiter->WaitThenLog(0.0, "z"));
    EXPECT_EQ(f.journal.lines.back(), "1 z begin");
    f.Frames(1);
    EXPECT_EQ(f.journal.lines.back(), "2 z end");
}

TEST(Routine, PhasesResumeAfterUpdateAndAtEndOfFrame) {
    Fixture f;
    f.waiter->logUpdates = true;
    f.Frames(1);  // Start runs, first update
    f.waiter->StartRoutine(f.waiter->NextThenLog("n"));
    f.Frames(1);
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"1 update", "1 n begin", "2 update",
                                                         "2 n next", "2 n end-of-frame"}));
}

TEST(Routine, WaitsStandStillAtTimeScaleZero) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->WaitThenLog(0.5, "p"));
    f.Frames(10);
    f.world.SetTimeScale(0);
    f.Frames(600);
    EXPECT_EQ(f.journal.lines.size(), 1u);
    f.world.SetTimeScale(1);
    f.Frames(20);
    EXPECT_EQ(f.journal.lines.size(), 1u);
    // The 600 paused frames count as frames but add no time. The running ones number 10 + 20 + 1 =
    // 31, and the 31st begins at 30/60 = 0.5 s, so the end is stamped 631.
    f.Frames(1);
    EXPECT_EQ(f.journal.lines.back(), "631 p end");
}

TEST(Routine, StopByNameStopsEveryRoutineOfThatName) {
    Fixture f;
    f.waiter->StartRoutine("Loop", f.waiter->Forever("loop1"));
    f.waiter->StartRoutine("Loop", f.waiter->Forever("loop2"));
    f.waiter->StartRoutine("Other", f.waiter->Forever("other"));
    f.Frames(6);
    f.waiter->StopRoutine("Loop");
    f.journal.lines.clear();
    f.Frames(12);
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"7 other", "13 other"}));
    f.waiter->StopAllRoutines();
    f.Frames(12);
    EXPECT_EQ(f.waiter->RoutineCount(), 0u);
}

// Routines that end make room for the next ones; what is started again keeps only its own
// name, and frames of many sizes come and go.
TEST(Routine, RoutinesStartedAfterOthersEndedCarryOnlyTheirOwnNames) {
    Fixture f;
    for (int round = 0; round < 3; ++round) {
        f.waiter->StartRoutine("A long name that does not fit in place", f.waiter->Forever("a"));
        f.waiter->StartRoutine(f.waiter->WaitThenLog(0.05, "short"));
        f.waiter->StartRoutine(f.waiter->NextThenLog("next"));
        f.Frames(6);
        f.waiter->StopAllRoutines();
    }
    f.journal.lines.clear();
    f.waiter->StartRoutine(f.waiter->Forever("unnamed"));
    f.waiter->StartRoutine("Loop", f.waiter->Forever("loop"));
    f.waiter->StopRoutine("A long name that does not fit in place");
    f.waiter->StopRoutine("");
    // Three rounds of six frames leave the clock at 0.3 s; a wait of 0.1 s is then due at 0.4 s,
    // in frame 25, the last of these seven.
    f.Frames(7);
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"25 loop"}));
    EXPECT_EQ(f.waiter->RoutineCount(), 1u);
}

TEST(Routine, EndsWithItsObjectAlsoWhenDestroyedFromInside) {
    Fixture f;
    tv::Ref<Waiter> ref = f.waiter;
    f.waiter->StartRoutine(f.waiter->DestroySelfThenContinue());
    f.Frames(5);
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"0 self begin", "1 self after destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
}

TEST(Routine, EndsWhenObjectDestroyedAtEndOfFrame) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->Forever("x"));
    f.Frames(6);
    f.world.Destroy(&f.waiter->gameObject());
    f.Frames(1);
    // Counted after the frame in which the destroy takes effect, because the loop's first wait
    // also runs out in that frame, the seventh, and may still log.
    const size_t n = f.journal.lines.size();
    f.Frames(30);
    EXPECT_EQ(f.journal.lines.size(), n);
    EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
}

TEST(Routine, KeepsRunningWhileObjectInactive) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->WaitThenLog(0.1, "i"));
    f.waiter->gameObject().SetActive(false);
    f.Frames(7);
    EXPECT_EQ(f.journal.lines.back(), "7 i end");
}

}  // namespace

namespace {

TEST(DestroyAfter, RemovesItsObjectOnceItsGameTimeHasPassed) {
    tv::World world;
    tv::Object& spark = world.CreateObject("Spark");
    spark.AddComponent<tv::DestroyAfter>()->seconds = 0.5f;
    tv::Ref<tv::Object> ref = &spark;
    // Counted from its first frame (at 0): still there in the frame that begins at 0.5, since a
    // destroy takes effect at the end of the frame; gone after it.
    for (int i = 0; i < 30; ++i)
        world.Step(kDt);
    // Thirty steps have run, the last beginning at 29/60 s; the 31st begins at 0.5 s and ends with
    // the object gone.
    EXPECT_TRUE(ref);
    world.Step(kDt);
    EXPECT_FALSE(ref);
}

}  // namespace
