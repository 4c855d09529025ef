#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/core/PlainCoroutineLoop.h"
#include "bench/support/FrameAllocations.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace {

using benchsupport::FrameAllocations;

// A component with an Update and one routine that is always waiting: the shape of a stage
// full of zombies, each with a pending timed action.
class Busy : public tv::Component {
public:
    float acc = 0;
    void Update() override { acc += world().time().deltaTime(); }
    tv::Routine Tick() {
        while (true)
            co_await tv::Wait(0.5);
    }
};

class Once : public tv::Component {
public:
    tv::Routine Short() { co_await tv::NextFrame(); }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    tv::World world;
    for (int i = 0; i < 1000; ++i) {
        tv::Object& o = world.CreateObject("Zombie");
        Busy* b = o.AddComponent<Busy>();
        b->StartRoutine(b->Tick());
    }
    world.Step(1.0 / 60.0);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(1.0 / 60.0);
        allocs.End();
    }
    allocs.Report(state);
    state.SetLabel("budget 100 us");
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

void BM_Start100kRoutines(benchmark::State& state) {
    tv::World world;
    Once* o = world.CreateObject("Runner").AddComponent<Once>();
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        for (int i = 0; i < 100000; ++i)
            o->StartRoutine(o->Short());
        world.Step(1.0 / 60.0);  // every one of them finishes here
        allocs.End();
    }
    allocs.Report(state);
    state.SetLabel("budget 50 ms");
}
BENCHMARK(BM_Start100kRoutines)->Unit(benchmark::kMillisecond);

// A thousand routines that each wait for the next frame and do a little: the scheduler's
// per-frame resume. BM_PlainLoop1000Resumes is the same with the plainest coroutine loop;
// the ratio of the two times is the scheduler's overhead.
class Stepper : public tv::Component {
public:
    int steps = 0;
    tv::Routine Walk() {
        for (;;) {
            ++steps;
            co_await tv::NextFrame();
        }
    }
};

void BM_Resume1000Routines(benchmark::State& state) {
    tv::World world;
    for (int i = 0; i < 1000; ++i) {
        Stepper* s = world.CreateObject("Zombie").AddComponent<Stepper>();
        s->StartRoutine(s->Walk());
    }
    world.Step(1.0 / 60.0);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(1.0 / 60.0);
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

// A thousand routines that each start a one-frame routine and wait for it to end, every
// frame: the wait's bookkeeping on top of the resumes (no allocation once warmed up).
class Parent : public tv::Component {
public:
    int rounds = 0;
    tv::Routine Child() { co_await tv::NextFrame(); }
    tv::Routine Lead() {
        for (;;) {
            ++rounds;
            co_await tv::Finished(StartRoutine(Child()));
        }
    }
};

void BM_Join1000RoutinesEachFrame(benchmark::State& state) {
    tv::World world;
    for (int i = 0; i < 1000; ++i) {
        Parent* p = world.CreateObject("Zombie").AddComponent<Parent>();
        p->StartRoutine(p->Lead());
    }
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(1.0 / 60.0);
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_Join1000RoutinesEachFrame)->Unit(benchmark::kMicrosecond);

// Each plain task counts in an object of its own, as each routine counts in its component.
struct Counter {
    int steps = 0;
};

corebench::PlainCoroutineLoop::Task PlainWalk(corebench::PlainCoroutineLoop& loop,
                                              Counter& counter) {
    for (;;) {
        ++counter.steps;
        co_await loop.Next();
    }
}

void BM_PlainLoop1000Resumes(benchmark::State& state) {
    corebench::PlainCoroutineLoop loop;
    std::vector<std::unique_ptr<Counter>> counters;
    for (int i = 0; i < 1000; ++i) {
        counters.push_back(std::make_unique<Counter>());
        loop.Adopt(PlainWalk(loop, *counters.back()));
    }
    loop.Frame();
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        loop.Frame();
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_PlainLoop1000Resumes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
