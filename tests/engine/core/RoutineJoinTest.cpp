#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace {

using tv::Routine;
using tv::RoutineRef;

constexpr double kDt = 1.0 / 60.0;

class Joiner : public tv::Component {
public:
    std::vector<std::string>* lines = nullptr;
    void Add(const std::string& what) {
        lines->push_back(std::to_string(world().time().frameCount()) + " " + what);
    }
    Routine WaitThenLog(double seconds, std::string tag) {
        co_await tv::Wait(seconds);
        Add(tag + " end");
    }
    Routine Forever() {
        while (true)
            co_await tv::Wait(0.1);
    }
    Routine AwaitOne(RoutineRef other, std::string tag) {
        const bool ran = co_await tv::Finished(other);
        Add(tag + (ran ? " joined" : " joined a stopped one"));
    }
    Routine AwaitAll(RoutineRef a, RoutineRef b, RoutineRef c, std::string tag) {
        const RoutineRef set[] = {a, b, c};
        const bool ran = co_await tv::AllFinished(set);
        Add(tag + (ran ? " joined all" : " joined all, one stopped"));
    }
    // Stops `victim` when it goes on: a waiter may stop another waiting for the same routine.
    Routine AwaitThenStop(RoutineRef other, RoutineRef* victim) {
        co_await tv::Finished(other);
        Add("stopper joined");
        if (victim->Running()) StopRoutine(victim->record());
    }
};

struct Fixture {
    tv::World world;
    std::vector<std::string> lines;
    Joiner* a = nullptr;  // the one waited for
    Joiner* b = nullptr;  // the one waiting, on another object
    Fixture() {
        a = Make("A");
        b = Make("B");
    }
    Joiner* Make(const char* name) {
        Joiner* j = world.CreateObject(name).AddComponent<Joiner>();
        j->lines = &lines;
        return j;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kDt);
    }
};

// The waiter goes on in the very step the awaited one ends, right after it and before the
// next routine due in that phase, so a chain split in two keeps its timing to the frame.
TEST(RoutineJoin, ResumesRightAfterTheAwaitedEndsInTheSameStep) {
    Fixture f;
    RoutineRef first = f.a->StartRoutine(f.a->WaitThenLog(0.1, "first"));
    f.b->StartRoutine(f.b->AwaitOne(first, "waiter"));
    f.a->StartRoutine(f.a->WaitThenLog(0.1, "second"));
    f.Frames(10);
    EXPECT_EQ(f.lines,
              (std::vector<std::string>{"7 first end", "7 waiter joined", "7 second end"}));
    EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
}

TEST(RoutineJoin, AllOfASetResumesWithTheLastToEnd) {
    Fixture f;
    RoutineRef done = f.a->StartRoutine(f.a->WaitThenLog(0.0, "done"));
    f.Frames(2);  // `done` ended before the wait begins: it counts as ended
    RoutineRef late = f.a->StartRoutine(f.a->WaitThenLog(0.2, "late"));
    RoutineRef early = f.a->StartRoutine(f.a->WaitThenLog(0.1, "early"));
    f.b->StartRoutine(f.b->AwaitAll(late, done, early, "set"));
    f.Frames(20);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"1 done end", "9 early end", "15 late end",
                                                 "15 set joined all"}));
}

// Nothing left to wait for: the waiter does not suspend at all.
TEST(RoutineJoin, EndedNullAndReusedRefsDoNotSuspend) {
    Fixture f;
    RoutineRef ended = f.a->StartRoutine(f.a->WaitThenLog(0.0, "x"));
    f.Frames(2);
    // The ended routine's record goes to this start; the old ref must not see it.
    RoutineRef reuse = f.a->StartRoutine(f.a->Forever());
    ASSERT_TRUE(reuse.Running());
    EXPECT_FALSE(ended.Running());
    f.b->StartRoutine(f.b->AwaitOne(ended, "ended"));
    f.b->StartRoutine(f.b->AwaitOne(RoutineRef(), "null"));
    f.b->StartRoutine(f.b->AwaitAll(ended, RoutineRef(), ended, "none"));
    EXPECT_EQ(f.lines, (std::vector<std::string>{"1 x end", "2 ended joined", "2 null joined",
                                                 "2 none joined all"}));
}

// An awaited routine stopped or destroyed with its object: the waiter is told, and goes on in
// the next frame's routine phase, never inside the teardown that stopped it.
TEST(RoutineJoin, AStoppedAwaitedResumesTheWaiterNextFrame) {
    enum class End { Stop, StopAll, DestroyNow, DestroyAtEndOfFrame };
    for (End end : {End::Stop, End::StopAll, End::DestroyNow, End::DestroyAtEndOfFrame}) {
        Fixture f;
        RoutineRef awaited = f.a->StartRoutine(f.a->Forever());
        f.b->StartRoutine(f.b->AwaitOne(awaited, "waiter"));
        f.Frames(3);
        switch (end) {
            case End::Stop:
                f.a->StopRoutine(awaited.record());
                break;
            case End::StopAll:
                f.a->StopAllRoutines();
                break;
            case End::DestroyNow:
                f.world.DestroyNow(&f.a->gameObject());
                break;
            case End::DestroyAtEndOfFrame:
                f.world.Destroy(&f.a->gameObject());
                break;
        }
        EXPECT_TRUE(f.lines.empty());
        f.Frames(2);
        const std::string frame = end == End::DestroyAtEndOfFrame ? "5" : "4";
        EXPECT_EQ(f.lines, (std::vector<std::string>{frame + " waiter joined a stopped one"}))
            << static_cast<int>(end);
        EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
    }
}

// A waiter stopped (or gone with its object) while it waits never goes on; the awaited one
// ends as it would have, and the others waiting for it still go on.
TEST(RoutineJoin, AStoppedWaiterIsLeftOutWhenTheAwaitedEnds) {
    for (bool destroy : {false, true}) {
        Fixture f;
        Joiner* c = f.Make("C");
        RoutineRef awaited = f.a->StartRoutine(f.a->WaitThenLog(0.1, "awaited"));
        RoutineRef gone = f.b->StartRoutine(f.b->AwaitOne(awaited, "gone"));
        c->StartRoutine(c->AwaitOne(awaited, "stays"));
        f.Frames(2);
        if (destroy)
            f.world.DestroyNow(&f.b->gameObject());
        else
            f.b->StopRoutine(gone.record());
        f.Frames(10);
        EXPECT_EQ(f.lines, (std::vector<std::string>{"7 awaited end", "7 stays joined"}));
        EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
    }
}

TEST(RoutineJoin, AWaiterMayStopAnotherWaitingForTheSameRoutine) {
    Fixture f;
    RoutineRef awaited = f.a->StartRoutine(f.a->WaitThenLog(0.1, "awaited"));
    RoutineRef victim;
    f.b->StartRoutine(f.b->AwaitThenStop(awaited, &victim));
    victim = f.b->StartRoutine(f.b->AwaitOne(awaited, "victim"));
    f.Frames(10);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"7 awaited end", "7 stopper joined"}));
    EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
}

// A waits for B waits for C: each goes on as the one it waits for ends, all in one step.
TEST(RoutineJoin, ChainsOfWaitsUnwindInOneStep) {
    Fixture f;
    RoutineRef c = f.a->StartRoutine(f.a->WaitThenLog(0.1, "c"));
    RoutineRef b = f.b->StartRoutine(f.b->AwaitOne(c, "b"));
    f.a->StartRoutine(f.a->AwaitOne(b, "a"));
    f.Frames(10);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"7 c end", "7 b joined", "7 a joined"}));
}

class SelfAwaiter : public Joiner {
public:
    RoutineRef self;
    Routine AwaitSelf() {
        co_await tv::NextFrame();
        const bool ran = co_await tv::Finished(self);
        Add(ran ? "went on" : "stopped");
    }
};

TEST(RoutineJoin, WaitingForItselfIsRefusedNotAHang) {
    Fixture f;
    auto* s = f.world.CreateObject("S").AddComponent<SelfAwaiter>();
    s->lines = &f.lines;
    s->self = s->StartRoutine(s->AwaitSelf());
    f.Frames(2);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"1 went on"}));
    EXPECT_EQ(f.world.routines().ActiveCount(), 0u);
}

// Routines still waiting when the world goes are freed with it (the sanitizer build sees it).
TEST(RoutineJoin, WaitersLeftAtTheEndGoWithTheWorld) {
    Fixture f;
    RoutineRef forever = f.a->StartRoutine(f.a->Forever());
    RoutineRef b = f.b->StartRoutine(f.b->AwaitOne(forever, "never"));
    f.a->StartRoutine(f.a->AwaitOne(b, "never either"));
    f.Frames(3);
    EXPECT_EQ(f.world.routines().ActiveCount(), 3u);
    EXPECT_TRUE(f.lines.empty());
}

}  // namespace
