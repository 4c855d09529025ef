/*
 * Measures the cost of a crowded 3D scene from one world step to finished pixels. BM_StageFrame
 * builds a Stage for a quality level, runs it warm, then times Frame() and reports speed, CPU
 * time, allocations and renderer statistics as counters. Stage owns the world and the renderer and
 * fills the scene in its constructor; Frame() then moves zombies, health bars and blades before
 * stepping the world. The GL context is shared by all stages in the process and has to exist
 * before a renderer is initialised.
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/model/ModelPart.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlMemory.h"
#include "engine/render/Glow.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Trail.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using benchsupport::AllocationCounter;

namespace {

using tv::Color;
using tv::PartShape;
using tv::Vec2;
using tv::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The simulated step is fixed, so a slow machine runs the same scene as a fast one and merely
// takes longer over it.
constexpr double kFrame = 1.0 / 60;

// Creates the context on first use and keeps it until the process ends, because the benchmark
// function is entered several times and builds a new Stage each time. A failed creation is printed
// and the context is still returned, so callers test valid(); the next call tries again.
tv::GlContext& Context() {
    static tv::GlContext context;
    if (!context.valid()) {
        // The driver preference has to be stated before Create(), which is where a driver gets
        // picked.
        tv::GlContext::PreferOffscreenDriver();
        std::string error;
        if (!context.Create(kWidth, kHeight, error))
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    }
    return context;
}

// A stage at its busiest: ground and buildings, 50 zombies of twelve parts with shadows and
// health bars, 20 effects (sparks, blood, sword trails, glows), fog, and the play interface.
struct Stage {
    // Declared first because the references below are initialised from it, in declaration order.
    // Members are destroyed in reverse, so the renderer goes before the world.
    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::RenderSettings& settings = world.AddSystem<tv::RenderSettings>();
    tv::Renderer renderer;
    tv::Object* canvas = nullptr;
    // zombies and bars run in parallel: Zombie() appends one entry to both, and Frame() relies on
    // bars[i] belonging to zombies[i].
    std::vector<tv::Object*> zombies;
    std::vector<tv::Image*> bars;
    std::vector<tv::Object*> blades;
    // Set as the constructor's last act. While it is false the scene is empty and canvas is null,
    // so Frame() must not be called.
    bool ok = false;

    explicit Stage(int quality) {
        std::string error;
        if (!Context().valid() || !renderer.Init(kWidth, kHeight, error)) return;
        // Added after Init() has succeeded, so the world never gets a render system for a renderer
        // that failed to start.
        world.AddSystem<tv::RenderSystem>(renderer);
        settings.SetQualityLevel(quality);
        settings.SetFogEnabled(true);
        // Same colour as the camera background below, so distant objects fade into the backdrop
        // instead of standing out against it.
        settings.SetFog({0.45f, 0.5f, 0.6f, 1}, 0.03f);
        tv::Object& cam = world.CreateObject("Main Camera");
        cam.SetTag(tv::Camera::kMainTag);
        cam.transform().SetPosition({0, 3.5f, -10});
        cam.transform().SetEulerAngles({12, 0, 0});
        cam.AddComponent<tv::Camera>()->backgroundColour = {0.45f, 0.5f, 0.6f, 1};
        Scenery();
        // The canvas has to exist before the zombies, whose health bars are created as its
        // children, and before Interface().
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<tv::Canvas>();
        for (int i = 0; i < 50; ++i)
            Zombie(i);
        for (int i = 0; i < 20; ++i)
            Effect(i);
        Interface();
        ok = true;
    }
    ~Stage() {
        // The render system was given the renderer, which is destroyed before the world that holds
        // the system. Detaching here, while both are alive, parts them in time. After a failed
        // Init() there is no such system and nothing happens.
        if (auto* rs = world.GetSystem<tv::RenderSystem>()) rs->Detach();
    }

    // Adds one more ModelPart on every call, so a single object can carry several shapes, each
    // with its own offset.
    static void Part(tv::Object& o, PartShape shape, Vec3 size, Color c, Vec3 offset) {
        auto* p = o.AddComponent<tv::ModelPart>();
        p->shape = shape;
        p->size = size;
        p->colour = c;
        p->offset = offset;
    }

    void Scenery() {
        tv::Object& ground = world.CreateObject("City Terrain");
        // The slab is 1 high, so centring it at -0.5 puts its top at y 0, where zombies and
        // buildings stand.
        ground.transform().SetPosition({20, -0.5f, 10});
        Part(ground, PartShape::Box, {120, 1, 40}, {0.35f, 0.36f, 0.33f, 1}, {});
        for (int i = 0; i < 12; ++i) {
            tv::Object& b = world.CreateObject("Building");
            b.transform().SetPosition({static_cast<float>(i) * 8 - 20, 0, 16});
            // Heights cycle through 6, 9, 12 and 15. The offset of h / 2 below lifts the box by
            // half its height, so its foot rests on the ground.
            const float h = 6 + static_cast<float>(i % 4) * 3;
            Part(b, PartShape::Box, {6, h, 5}, {0.4f, 0.38f, 0.42f, 1}, {0, h / 2, 0});
        }
    }

    // Builds one zombie as a root with a shadow, a model below it and limbs below that, then its
    // health bar under the canvas. Moving the root therefore carries the body along, while the bar
    // has to be placed separately by Frame().
    void Zombie(int i) {
        tv::Object& root = world.CreateObject("Zombie");
        root.transform().SetPosition(
            {static_cast<float>(i % 10) * 1.4f - 7, 0, static_cast<float>(i / 10) * 1.2f});
        root.AddComponent<tv::BlobShadow>();
        tv::Object& model = world.CreateObject("Model", &root.transform());
        // The red of the cloth rises with i, from 0.30 to 0.79 for the fiftieth, so no two zombies
        // share a cloth colour.
        const Color skin{0.5f, 0.6f, 0.45f, 1},
            cloth{0.3f + 0.01f * static_cast<float>(i), 0.3f, 0.4f, 1};
        Part(model, PartShape::Box, {0.6f, 0.7f, 0.35f}, cloth, {0, 1.15f, 0});
        Part(model, PartShape::Sphere, {0.42f, 0.42f, 0.42f}, skin, {0, 1.75f, 0});
        Part(model, PartShape::Box, {0.5f, 0.25f, 0.3f}, cloth, {0, 0.75f, 0});
        // Each pass adds three arm parts and two leg parts, mirrored by the sign of side. With the
        // three on the model that makes 3 + 2 * 5 = 13 parts.
        for (const float side : {-1.0f, 1.0f}) {
            tv::Object& arm = world.CreateObject("Arm", &model.transform());
            arm.transform().SetLocalPosition({0.4f * side, 1.4f, 0});
            Part(arm, PartShape::Capsule, {0.16f, 0.4f, 0.16f}, cloth, {0, -0.15f, 0});
            Part(arm, PartShape::Capsule, {0.14f, 0.4f, 0.14f}, skin, {0, -0.5f, 0.05f});
            Part(arm, PartShape::Sphere, {0.13f, 0.13f, 0.13f}, skin, {0, -0.75f, 0.08f});
            tv::Object& leg = world.CreateObject("Leg", &model.transform());
            leg.transform().SetLocalPosition({0.15f * side, 0.7f, 0});
            Part(leg, PartShape::Capsule, {0.2f, 0.45f, 0.2f}, {0.2f, 0.2f, 0.25f, 1},
                 {0, -0.2f, 0});
            Part(leg, PartShape::Box, {0.18f, 0.12f, 0.3f}, {0.1f, 0.1f, 0.1f, 1},
                 {0, -0.65f, 0.05f});
        }
        zombies.push_back(&root);
        // Its floating health bar.
        tv::Object& bar = world.CreateObject("EnemyEnegyBar", &canvas->transform());
        auto* back = bar.AddComponent<tv::Image>();
        back->size = {80, 10};
        back->colour = {0, 0, 0, 0.6f};
        tv::Object& fill = world.CreateObject("Fill", &bar.transform());
        auto* f = fill.AddComponent<tv::Image>();
        // Anchored to opposite corners of the backing with no size of its own, so it covers the
        // backing whatever size that has.
        f->anchorMin = {0, 0};
        f->anchorMax = {1, 1};
        f->size = {0, 0};
        f->colour = {0.9f, 0.1f, 0.1f, 1};
        f->fillMethod = tv::FillMethod::Horizontal;
        bars.push_back(back);
    }

    // The remainder of i by 4 picks the kind, so twenty calls give five of each: two sorts of
    // emitter, trails and glows. They stand in two rows of ten.
    void Effect(int i) {
        tv::Object& o = world.CreateObject("Effect");
        const Vec3 at(static_cast<float>(i % 10) * 1.4f - 7, 1, static_cast<float>(i / 10) * 2.4f);
        o.transform().SetPosition(at);
        switch (i % 4) {
            case 0: {
                auto* e = o.AddComponent<tv::ParticleEmitter>();
                e->burst = 30;
                e->rate = 60;
                e->loop = true;
                break;
            }
            case 1: {
                auto* e = o.AddComponent<tv::ParticleEmitter>();
                e->burst = 0;
                e->rate = 50;
                e->loop = true;
                e->additive = false;
                e->gravity = 6;
                e->startColour = {0.6f, 0, 0, 1};
                e->endColour = {0.4f, 0, 0, 0};
                break;
            }
            case 2:
                o.AddComponent<tv::Trail>()->lifetime = 0.4f;
                // Remembered so that Frame() can turn it.
                blades.push_back(&o);
                break;
            default:
                o.AddComponent<tv::Glow>()->pulse = 2;
                break;
        }
    }

    tv::Image& Widget(const char* name, Vec2 anchor, Vec2 at, Vec2 size, const char* sprite) {
        tv::Object& o = world.CreateObject(name, &canvas->transform());
        auto* im = o.AddComponent<tv::Image>();
        // With the pivot equal to the anchor, a widget touches its anchor corner with its own
        // matching corner. Offsets therefore point inwards: negative x from the right edge,
        // negative y from the top.
        im->anchorMin = im->anchorMax = im->pivot = anchor;
        im->anchoredPosition = at;
        im->size = size;
        im->sprite = sprite;
        return *im;
    }

    void Interface() {
        Widget("Joystick", {0, 0}, {80, 80}, {240, 240}, "circle").colour.a = 0.3f;
        Widget("Knob", {0, 0}, {155, 155}, {90, 90}, "circle");
        const char* buttons[] = {"BtnSword", "BtnKick", "BtnDash", "BtnSP1", "BtnSP2", "BtnSP3"};
        // Two rows of three, 150 apart: button 4 has column 1 and row 1, so it lands at x -190, y
        // 190.
        for (int i = 0; i < 6; ++i) {
            tv::Image& b = Widget(buttons[i], {1, 0},
                                  {-40.0f - 150.0f * static_cast<float>(i % 3),
                                   40.0f + 150.0f * static_cast<float>(i / 3)},
                                  {130, 130}, "circle");
            b.gameObject().AddComponent<tv::Button>();
            // The second row also gets a dark radial overlay of the same place and size, filled to
            // 0.3, 0.6 and 0.9.
            if (i >= 3) {
                tv::Image& charge =
                    Widget("ChargeImage", {1, 0}, b.anchoredPosition, {130, 130}, "circle");
                charge.colour = {0, 0, 0, 0.5f};
                charge.fillMethod = tv::FillMethod::Radial360;
                charge.fillOrigin = 2;
                charge.fillAmount = 0.3f * static_cast<float>(i - 2);
            }
        }
        Widget("BtnMenu", {1, 1}, {-30, -30}, {80, 80}, "rounded")
            .gameObject()
            .AddComponent<tv::Button>();
        tv::Image& energy = Widget("EnegyBar", {0, 1}, {30, -30}, {400, 28}, "");
        energy.colour = {0.9f, 0.15f, 0.1f, 1};
        energy.fillMethod = tv::FillMethod::Horizontal;
        energy.fillAmount = 0.7f;
        auto text = [&](const char* name, Vec2 anchor, Vec2 at, const char* s, int size) {
            tv::Object& o = world.CreateObject(name, &canvas->transform());
            auto* t = o.AddComponent<tv::Text>();
            t->anchorMin = t->anchorMax = t->pivot = anchor;
            t->anchoredPosition = at;
            t->size = {500, 80};
            t->fontSize = size;
            t->SetText(s);
            return t;
        };
        text("ScoreText", {0.5f, 1}, {0, -20}, "SCORE 0012345", 48);
        text("StageText", {0, 1}, {30, -70}, "STAGE 1 - 3", 32);
        text("Tip", {0.5f, 0}, {0, 20}, "콤보 (A + K + K)", 28);
    }

    // Advances the scene by one frame; n should rise by one per call, since the motion is computed
    // from it.
    void Frame(int n) {
        // The zombies shuffle and the bars follow them: transforms and layout change.
        const float t = static_cast<float>(n) * 0.016f;
        tv::Camera* cam = tv::Camera::Main(world);
        for (size_t i = 0; i < zombies.size(); ++i) {
            tv::Transform& z = zombies[i]->transform();
            const Vec3 p = z.position();
            // The sine is added to the current position, so the steps cancel over a full cycle and
            // the zombie sways instead of wandering off: about 1.25 units from side to side in
            // some 393 frames.
            z.SetPosition({p.x + 0.01f * std::sin(t + static_cast<float>(i)), 0, p.z});
            // 2.2 units up clears the head, whose centre is at 1.75. The point is projected from
            // p, read before this frame's step of at most 0.01.
            bars[i]->SetScreenPosition(Vec2(cam->WorldToScreenPoint(p + Vec3(0, 2.2f, 0))));
        }
        // Blades turn 11.52 degrees a frame (0.016 * 720); fmod keeps the angle below 360 however
        // long the run lasts.
        for (size_t i = 0; i < blades.size(); ++i)
            blades[i]->transform().SetLocalEulerAngles({0, 0, std::fmod(t * 720.0f, 360.0f)});
        world.Step(kFrame);
        // The frame is done when the pixels are: the GPU (here llvmpipe's threads) included.
        glFinish();
    }
};

// CPU time of the whole process (this thread and the software rasteriser's threads), in ms.
double ProcessCpuMs() {
    // RUSAGE_SELF covers all threads of the process. User and system time are added, so several
    // busy threads can use more CPU time than wall time.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

void BM_StageFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    if (!stage.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    int n = 0;
    // Unmeasured frames let first-use work and growing buffers settle. n carries on into the
    // measured loop, so the motion does not jump there.
    for (int i = 0; i < 30; ++i)
        stage.Frame(n++);
    size_t allocations = 0;
    const double cpuBefore = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counted around the frame alone: the benchmark's own loop allocates now and then.
        const size_t before = AllocationCounter::Total();
        // The counter is process-wide, so allocations that other threads make meanwhile are
        // included.
        stage.Frame(n++);
        allocations += AllocationCounter::Total() - before;
    }
    // Both clocks are read straight after the loop, before the counters below add work of their
    // own.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessCpuMs() - cpuBefore;
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / seconds;
    // The share of a 60 Hz frame's 16.7 ms that one frame takes: below 1 keeps up.
    state.counters["of16.7ms"] = seconds / frames * 60;
    // All threads' work a frame: a measure that holds up on a busy machine.
    state.counters["cpuMs/frame"] = cpu / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    // Read once after the loop, unlike the averages above.
    const tv::RenderStats& s = stage.renderer.stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["parts"] = s.partsDrawn;
    state.counters["triangles"] = s.triangles;
    state.counters["effectQuads"] = s.effectQuads;
    state.counters["widgets"] = s.widgets;
    // Samples in the view: 1280 by 720 with 4 samples gives 3,686,400. A sample count of 0 is
    // taken as 1, and the leading cast makes the product a double.
    state.counters["view"] = static_cast<double>(s.width) * s.height * std::max(s.msaaSamples, 1);
    // What the renderer holds in GL objects of its own, apart from the driver's memory.
    state.counters["glKB"] = static_cast<double>(tv::GlMemory::Bytes()) / 1024;
}
// Runs at quality 1 and 5 for at least two seconds each. Real time is used because much of the
// work happens on threads whose CPU time the benchmark's own thread does not show.
BENCHMARK(BM_StageFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
