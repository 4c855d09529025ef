/*
 * Times the animation of a crowd of characters with Google Benchmark, once for the animator work
 * alone and once for a whole world step. Each benchmark builds its own Wave, which writes the
 * state machine JSON to a temporary folder, points the animation library at it, builds the part
 * hierarchies and runs warm-up frames. From then on Drive turns the frame counter into animator
 * parameters, and either the library's tween phase or the world's step plays them. Both compare a
 * running allocation total from before and after the timed loop; the first fails on an increase,
 * the second just reports it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

using benchsupport::AllocationCounter;

namespace {

// A zombie model of twelve parts with the clips a stage keeps playing: idle and run loops,
// a claw, a leap with root motion, a flinch and a fall.
const char* kZombie = R"({
  "parameters": { "run": false, "damage": false, "die": false, "attack_special": 0 },
  "fade": 0.1,
  "default": "Idle",
  "rules": [
    { "when": { "die": true }, "state": "Die" },
    { "when": { "damage": true }, "state": "Damage" },
    { "when": { "attack_special": 1 }, "state": "Claw" },
    { "when": { "attack_special": 3 }, "state": "Leap" },
    { "when": { "run": true }, "state": "Run" }
  ],
  "states": {
    "Idle": { "loop": true }, "Run": { "loop": true, "speed": 1.2 },
    "Claw": {}, "Leap": {}, "Damage": { "fade": 0.05 }, "Die": {}
  },
  "clips": {
    "Idle": { "length": 1.2, "keys": [
      { "t": 0, "Hips/Body": { "rotation": [2, 0, 0] }, "Hips/Body/Head": { "rotation": [0, -5, 0] },
        "Hips/Body/ArmL": { "rotation": [0, 0, 8] }, "Hips/Body/ArmR": { "rotation": [0, 0, -8] } },
      { "t": 0.6, "Hips/Body": { "rotation": [6, 0, 0] }, "Hips/Body/Head": { "rotation": [0, 5, 0] },
        "Hips/Body/ArmL": { "rotation": [0, 0, 12] }, "Hips/Body/ArmR": { "rotation": [0, 0, -12] } }
    ]},
    "Run": { "length": 0.6, "keys": [
      { "t": 0, "Hips": { "position": [0, 0.9, 0] },
        "Hips/LegL": { "rotation": [35, 0, 0] }, "Hips/LegR": { "rotation": [-35, 0, 0] },
        "Hips/LegL/FootL": { "rotation": [-10, 0, 0] }, "Hips/LegR/FootR": { "rotation": [20, 0, 0] },
        "Hips/Body/ArmL": { "rotation": [-30, 0, 0] }, "Hips/Body/ArmR": { "rotation": [30, 0, 0] },
        "Hips/Body/ArmL/HandL": { "rotation": [-20, 0, 0] }, "Hips/Body/ArmR/HandR": { "rotation": [-20, 0, 0] } },
      { "t": 0.3, "Hips": { "position": [0, 1.0, 0] },
        "Hips/LegL": { "rotation": [-35, 0, 0] }, "Hips/LegR": { "rotation": [35, 0, 0] },
        "Hips/LegL/FootL": { "rotation": [20, 0, 0] }, "Hips/LegR/FootR": { "rotation": [-10, 0, 0] },
        "Hips/Body/ArmL": { "rotation": [30, 0, 0] }, "Hips/Body/ArmR": { "rotation": [-30, 0, 0] },
        "Hips/Body/ArmL/HandL": { "rotation": [-40, 0, 0] }, "Hips/Body/ArmR/HandR": { "rotation": [-40, 0, 0] } }
    ]},
    "Claw": { "keys": [
      { "t": 0, "Hips/Body": { "rotation": [0, 0, 0] }, "Hips/Body/ArmR": { "rotation": [0, 0, 0] },
        "Hips/Body/ArmR/HandR": { "rotation": [0, 0, 0] }, "Hips/Body/Jaw": { "rotation": [0, 0, 0] } },
      { "t": 0.25, "Hips/Body": { "rotation": [15, 0, 0] }, "Hips/Body/ArmR": { "rotation": [-110, 0, 0], "position": [0.3, 0.5, 0.2] },
        "Hips/Body/ArmR/HandR": { "rotation": [-30, 0, 0] }, "Hips/Body/Jaw": { "rotation": [25, 0, 0] } },
      { "t": 0.6, "Hips/Body": { "rotation": [0, 0, 0] }, "Hips/Body/ArmR": { "rotation": [0, 0, 0], "position": [0.3, 0.4, 0] },
        "Hips/Body/ArmR/HandR": { "rotation": [0, 0, 0] }, "Hips/Body/Jaw": { "rotation": [0, 0, 0] } }
    ]},
    "Leap": { "rootMotion": [0, 0, 4], "keys": [
      { "t": 0, "Hips": { "position": [0, 0.9, 0] }, "Hips/LegL": { "rotation": [0, 0, 0] }, "Hips/LegR": { "rotation": [0, 0, 0] },
        "Hips/Body/ArmL": { "rotation": [0, 0, 0] }, "Hips/Body/ArmR": { "rotation": [0, 0, 0] } },
      { "t": 0.5, "Hips": { "position": [0, 1.6, 0] }, "Hips/LegL": { "rotation": [-60, 0, 0] }, "Hips/LegR": { "rotation": [-50, 0, 0] },
        "Hips/Body/ArmL": { "rotation": [-150, 0, 0] }, "Hips/Body/ArmR": { "rotation": [-150, 0, 0] } },
      { "t": 1.0, "Hips": { "position": [0, 0.9, 0] }, "Hips/LegL": { "rotation": [0, 0, 0] }, "Hips/LegR": { "rotation": [0, 0, 0] },
        "Hips/Body/ArmL": { "rotation": [-60, 0, 0] }, "Hips/Body/ArmR": { "rotation": [-60, 0, 0] } }
    ]},
    "Damage": { "keys": [
      { "t": 0, "Hips/Body": { "rotation": [0, 0, 0] }, "Hips/Body/Head": { "rotation": [0, 0, 0] } },
      { "t": 0.15, "Hips/Body": { "rotation": [-20, 0, 0] }, "Hips/Body/Head": { "rotation": [-25, 0, 0] } },
      { "t": 0.4, "Hips/Body": { "rotation": [0, 0, 0] }, "Hips/Body/Head": { "rotation": [0, 0, 0] } }
    ]},
    "Die": { "keys": [
      { "t": 0, "Hips": { "rotation": [0, 0, 0], "position": [0, 0.9, 0] } },
      { "t": 0.8, "Hips": { "rotation": [-90, 0, 0], "position": [0, 0.3, 0] }, "Hips/Body/Head": { "scale": 0.9 } }
    ]}
  }
})";

// Parents must stand before their children, since MakeZombie looks up each part's parent among
// those already created. The clips in kZombie address the parts by these same paths.
const char* const kParts[] = {"Hips",           "Hips/Body",
                              "Hips/Body/Head", "Hips/Body/Jaw",
                              "Hips/Body/ArmL", "Hips/Body/ArmL/HandL",
                              "Hips/Body/ArmR", "Hips/Body/ArmR/HandR",
                              "Hips/LegL",      "Hips/LegL/FootL",
                              "Hips/LegR",      "Hips/LegR/FootR"};

constexpr int kCharacters = 200;
constexpr double kDt = 1.0 / 60.0;

// The stage of the benchmark: a wave of zombies, each going through chase, claw, leap,
// flinch and rest on its own clock, setting its parameters every frame as character code
// does, so that a few of them are always changing state and cross-fading.
struct Wave {
    // The process id keeps two runs at the same time apart. Within one process the path is the
    // same for each Wave, so only one may be alive at a time.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tv-anim-bench-" + std::to_string(getpid()));
    tv::World world;
    std::vector<tv::Animator*> zombies;
    int frame = 0;

    Wave() {
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a frame can read it.
        std::ofstream(dir / "zombie.json") << kZombie;
        world.AddSystem<tv::AnimationLibrary>().SetRoot(dir);
        for (int i = 0; i < kCharacters; ++i)
            zombies.push_back(&MakeZombie(i));
        // These 240 frames cover four of the five seconds in a zombie's cycle, but the zombies
        // start at different points, so between them they pass through each phase of it.
        for (int i = 0; i < 240; ++i)  // every clip read and every state entered before timing
            Frame();
    }
    ~Wave() { std::filesystem::remove_all(dir); }

    tv::Animator& MakeZombie(int i) {
        tv::Object& root = world.CreateObject("Zombie");
        // Rows of 40, one unit apart: zombie 85 stands at x = 5, z = 2.
        root.transform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        for (const char* path : kParts) {
            const std::string p = path;
            const size_t slash = p.rfind('/');
            // A path without a slash hangs directly on the root; otherwise the parent is the path
            // up to the last slash, so "Hips/LegL/FootL" goes under "Hips/LegL".
            tv::Transform* parent = slash == std::string::npos
                                        ? &root.transform()
                                        : root.transform().Find(p.substr(0, slash));
            // For "Hips" slash is npos, and npos + 1 wraps round to 0, so substr yields the whole
            // name without a special case.
            world.CreateObject(p.substr(slash + 1), parent)
                .transform()
                .SetLocalPosition({0, 0.3f, 0});
        }
        tv::Animator* a = root.AddComponent<tv::Animator>();
        a->states = "zombie.json";
        return *a;
    }

    void Drive() {
        for (int i = 0; i < kCharacters; ++i) {
            // Each zombie runs a 300-frame cycle, five seconds at kDt. As 37 and 300 share no
            // factor, all 200 offsets differ: at frame 0 zombie 5 is at 185 and claws, while
            // zombie 7 is at 259 and leaps.
            const int t = (frame + i * 37) % 300;
            tv::Animator& a = *zombies[i];
            // The windows do not overlap, so at most one rule of the state machine matches: run
            // 0-179, claw 180-215, flinch 216-227, leap 240-299. In 228-239 none does, which
            // leaves the default Idle.
            const int attack = t >= 180 && t < 216 ? 1 : (t >= 240 && t < 300 ? 3 : 0);
            a.SetBool("run", t < 180);
            a.SetBool("damage", t >= 216 && t < 228);
            a.SetInteger("attack_special", attack);
            // Root motion is on just for the leap, the one clip that has a rootMotion entry.
            a.applyRootMotion = attack == 3;
        }
        ++frame;
    }

    void Frame() {
        Drive();
        world.Step(kDt);
    }
};

// The animators' share of a frame: every zombie sets its parameters, then the library plays
// them all.
void BM_Animator200Characters(benchmark::State& state) {
    Wave wave;
    tv::AnimationLibrary& library = *wave.world.GetSystem<tv::AnimationLibrary>();
    // Taken after the Wave is built, so that setup and warm-up allocations stay out of the count.
    const size_t before = AllocationCounter::Total();
    for (auto _ : state) {
        wave.Drive();
        // Calling the phase directly instead of world.Step keeps the rest of the frame out of the
        // measured time.
        library.OnTweenPhase();
    }
    const double allocations = static_cast<double>(AllocationCounter::Total() - before);
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    // The test uses the total, not the average, so a single allocation in thousands of frames
    // still fails the benchmark.
    if (allocations > 0) state.SkipWithError("a frame of the animators allocates");
    // The budget is only printed beside the result; no code here compares the time with it.
    state.SetLabel("budget 500 us");
}
BENCHMARK(BM_Animator200Characters)->Unit(benchmark::kMicrosecond);

// The whole frame of a world holding only those zombies, to show what the loop around the
// animators adds.
void BM_WorldFrame200Characters(benchmark::State& state) {
    Wave wave;
    const size_t before = AllocationCounter::Total();
    for (auto _ : state)
        wave.Frame();
    // An average over the timed frames, which include the cost of Drive as well as the world's
    // step.
    state.counters["allocs/frame"] = static_cast<double>(AllocationCounter::Total() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldFrame200Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
