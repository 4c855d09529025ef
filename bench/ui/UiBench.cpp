/*
 * Measures the CPU side of a crowded interface: layout, input and the gathering of draw commands,
 * with nothing rendered. StageUi builds the widgets once and steps the world so that the first
 * pass is over before timing. BM_StageUiFrame then moves the bars, queues a tap, steps the world
 * and gathers the draw list, counting allocations over the same stretch.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/FrameAllocations.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using benchsupport::FrameAllocations;

constexpr double kDt = 1.0 / 60.0;

// A stage's interface at its busiest: a floating health bar (a group, a backing, a slider
// fill) over each of 200 zombies, moved every frame, the seven action buttons and the score.
struct StageUi {
    // Has to come first: the systems and the canvas below are references into it.
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::Object& canvas = world.CreateObject("Canvas");
    std::vector<tv::Panel*> bars;
    std::vector<tv::Slider*> sliders;

    StageUi() {
        canvas.AddComponent<tv::Canvas>();
        // MoveBars() wraps at this width, and the tap in the benchmark is placed for this size.
        ui.SetScreenSize(1920, 1080);
        for (int i = 0; i < 200; ++i)
            AddBar();
        for (int i = 0; i < 7; ++i) {
            tv::Object& o = world.CreateObject("Button", &canvas.transform());
            tv::Image* image = o.AddComponent<tv::Image>();
            image->anchorMin = image->anchorMax = image->pivot = {1, 0};
            // Buttons run leftwards from the right edge, 130 apart and 120 wide, which leaves gaps
            // of 10.
            image->anchoredPosition = {-40.0f - 130.0f * static_cast<float>(i), 40};
            image->size = {120, 120};
            o.AddComponent<tv::Button>();
        }
        tv::Text* score =
            world.CreateObject("ScoreNumber", &canvas.transform()).AddComponent<tv::Text>();
        score->SetText("1,234,567");
        world.Step(kDt);
    }

    void AddBar() {
        tv::Object& bar = world.CreateObject("EnemyEnegyBar", &canvas.transform());
        tv::Panel* group = bar.AddComponent<tv::Panel>();
        group->size = {80, 10};
        tv::Object& back = world.CreateObject("Background", &bar.transform());
        tv::Image* backing = back.AddComponent<tv::Image>();
        backing->anchorMin = {0, 0};
        backing->anchorMax = {1, 1};
        backing->size = {0, 0};
        tv::Slider* slider = back.AddComponent<tv::Slider>();
        tv::Image* fill = world.CreateObject("Fill", &back.transform()).AddComponent<tv::Image>();
        fill->size = {0, 0};
        slider->fillRect = fill;
        // Both lists grow together, so one index finds a bar and its slider.
        bars.push_back(group);
        sliders.push_back(slider);
    }

    void MoveBars(int frame) {
        for (size_t i = 0; i < bars.size(); ++i) {
            // Moves one pixel a frame and wraps at the right edge: bar 100 in frame 5 is at 3705 %
            // 1920 = 1785. The rows below run from y 200 to 980.
            const float x = static_cast<float>((i * 37 + frame) % 1920);
            bars[i]->SetScreenPosition({x, 200 + static_cast<float>(i % 40) * 20});
            // Cycles from 0 to 0.99, so the fills change every frame too.
            sliders[i]->value = static_cast<float>((i + frame) % 100) / 100;
        }
    }
};

void BM_StageUiFrame(benchmark::State& state) {
    StageUi s;
    // Kept outside the loop so its capacity can be reused between frames.
    std::vector<tv::WidgetDraw> draws;
    int frame = 0;
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        s.MoveBars(++frame);
        // A finger tapping a button every frame: hit testing runs through all of it.
        s.input.QueuePointer({1, tv::PointerEvent::Phase::Down, {1800, 1000}});
        // Same pointer and position as the press, queued before the step, so one step receives the
        // whole tap.
        s.input.QueuePointer({1, tv::PointerEvent::Phase::Up, {1800, 1000}});
        s.world.Step(kDt);
        s.ui.GatherDrawList(draws);
        // Keeps the compiler from treating the gathered list as unused.
        benchmark::DoNotOptimize(draws.data());
        allocs.End();
    }
    allocs.Report(state);
    state.SetLabel("budget 200 us");
}
BENCHMARK(BM_StageUiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
