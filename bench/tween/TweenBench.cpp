#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/FrameAllocations.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

using benchsupport::FrameAllocations;

constexpr double kDt = 1.0 / 60.0;

// 200 objects walking and 50 shaking at once: more tweens than a cut-scene and a stage's
// score ever run together. The frame with nothing else in it is the tweens' cost.
void BM_FrameWith250Tweens(benchmark::State& state) {
    tv::World world;
    tv::TweenSystem& tweens = world.AddSystem<tv::TweenSystem>();
    for (int i = 0; i < 200; ++i)
        tweens.MoveTo(world.CreateObject("Zombie"), {1, 0, 3}, 1e6f, tv::Ease::InOutSine);
    for (int i = 0; i < 50; ++i)
        tweens.ShakeScale(world.CreateObject("Score"), {0.1f, 2, 0}, 1e6f);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(kDt);
        allocs.End();
    }
    allocs.Report(state);
    state.SetLabel("budget 50 us");
}
BENCHMARK(BM_FrameWith250Tweens)->Unit(benchmark::kMicrosecond);

// Short walks that start the next one as they arrive: the pool's reuse and the search for a
// tween to replace, 20 new tweens a frame.
void BM_ChainedShortMoves(benchmark::State& state) {
    tv::World world;
    tv::TweenSystem& tweens = world.AddSystem<tv::TweenSystem>();
    std::vector<std::function<void()>> next(200);
    for (size_t i = 0; i < next.size(); ++i) {
        tv::Object* o = &world.CreateObject("Zombie");
        next[i] = [&tweens, &next, o, i] {
            const float x = o->transform().position().x > 0 ? -1.0f : 1.0f;
            tweens.MoveTo(*o, {x, 0, 0}, 10 * kDt, tv::Ease::Linear, tv::TweenSpace::World,
                          next[i]);
        };
        next[i]();
    }
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        world.Step(kDt);
        allocs.End();
    }
    allocs.Report(state);
    state.SetLabel("budget 50 us");
}
BENCHMARK(BM_ChainedShortMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
