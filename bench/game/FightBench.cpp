#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/app/EngineServices.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Volume.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieModify.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/GameMain.h"
#include "game/stage/TorvaneMain.h"

using benchsupport::AllocationCounter;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int32_t kEndless = std::numeric_limits<int32_t>::max() / 2;

void Quiet() {
    tv::Log::SetCapture([](tv::LogLevel, std::string_view) {});
}

// Fighters that never fall: the fight goes on for as long as the benchmark runs.
void MakeEndless(game::CharacterControl& c) {
    c.EnegyInit = kEndless;
    c.Enegy = kEndless;
}

// The layers a stage gives its fighters: hit boxes only ever react to the other side's
// volumes, so a zombie's volumes skip every other zombie's.
enum Layer { kWorld = 0, kHeroBody = 1, kHeroAttack = 2, kZombieBody = 3, kZombieAttack = 4 };

void SetLayer(tv::Volume& v, Layer layer, std::initializer_list<int> meets) {
    v.layer = tv::CollisionLayer{static_cast<uint8_t>(layer)};
    v.collidesWith = tv::Layers(meets);
}

// The root's solid box stops the hero's mover; the tagged children are the hit boxes.
void SetLayers(tv::Object& o, bool zombie) {
    const std::string& tag = o.tag();
    for (const auto& c : o.components()) {
        auto* v = dynamic_cast<tv::Volume*>(c.get());
        if (!v) continue;
        if (tag == "PlayerBody")
            SetLayer(*v, kHeroBody, {kWorld, kZombieAttack});
        else if (tag == "Player")
            SetLayer(*v, kHeroAttack, {kZombieBody});
        else if (tag == "EnemyBody")
            SetLayer(*v, kZombieBody, {kHeroAttack});
        else if (tag == "Enemy")
            SetLayer(*v, kZombieAttack, {kHeroBody});
        else if (zombie)
            SetLayer(*v, kZombieBody, {kHeroBody});
    }
    if (auto* mover = o.GetComponent<tv::CapsuleMover>()) {
        mover->layer = tv::CollisionLayer{kHeroBody};
        mover->collidesWith = tv::Layers({kWorld, kZombieBody});
    }
    for (tv::Transform* child : o.transform().children())
        SetLayers(child->gameObject(), zombie);
}

// A stage in full fight: the hero swinging his sword every half second, and a horde of biters
// pursuing him, striking him and reeling from his blows, each with its floating bar, its body
// and attack volumes and its animated model. `spread` is how far along the stage the horde
// starts on either side of him: wide, the zombies come in over the run and a few dozen fight
// him at any time; narrow, all of them are soon packed round him.
struct Horde {
    tv::ContentLibrary content{std::string(TORVANE_FIXTURES_DIR) + "/game/stage"};
    tv::World world;
    int frame = 0;

    Horde(int zombies, float spread, int settle, bool layered) {
        Quiet();
        tv::EngineServices::Settings settings;
        settings.contentFolder = content.root();
        settings.scenes = &content;
        std::string error;
        if (!tv::EngineServices::Add(world, settings, error) ||
            !world.LoadSceneNow("Boot", &error) || (world.Step(kDt), false) ||
            !world.LoadSceneNow("Horde", &error)) {
            tv::Log::SetCapture(nullptr);
            tv::Log::Error("[FightBench] " + error);
            std::abort();
        }
        world.Step(kDt);
        tv::Object* hero = world.Find("Torvane");
        MakeEndless(*hero->GetComponent<game::CharacterControl>());
        // The whole stage is open, so that the hero stands in the middle of the horde.
        game::GameMain::Instance->StepAreaStart = world.Find("Step 0");
        game::GameMain::Instance->StepAreaEnd = world.Find("Step 5");
        hero->transform().SetPosition({25, 0, 4});
        if (layered) SetLayers(*hero, false);
        const tv::Template* biter = content.FindTemplate("zombie_biter", error);
        for (int i = 0; i < zombies; ++i) {
            const float along =
                static_cast<float>((i * 37) % zombies) / static_cast<float>(zombies);
            const float x = 25 + spread * (2 * along - 1);
            const float z = 2.0f + 4.3f * static_cast<float>((i * 11) % 17) / 16.0f;
            tv::Object* o = world.Instantiate(*biter, tv::Vec3(x, 0, z), tv::Quat(1, 0, 0, 0));
            MakeEndless(*o->GetComponent<game::CharacterControl>());
            if (layered) SetLayers(*o, true);
            auto* follow = o->GetComponent<game::CharacterFollow>();
            follow->Follower = hero;
            follow->Speed = 0.01f;  // the game's own pace
            follow->StartFollow();
        }
        for (int i = 0; i < settle; ++i)
            Frame();
    }

    void Frame() {
        if (++frame % 30 == 0) game::TorvaneMain::Instance->ActionSword();
        world.Step(kDt);
    }
};

void RunFight(benchmark::State& state, float spread, int settle) {
    Horde horde(static_cast<int>(state.range(0)), spread, settle, state.range(1) != 0);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = AllocationCounter::Total();
        horde.Frame();
        allocations += AllocationCounter::Total() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    tv::Log::SetCapture(nullptr);
}

// Each fight runs with the fighters on their layers (`layers:1`) and with every volume on
// layer 0, meeting all the others (`layers:0`): the hit boxes get the same contacts in both.

// Ten seconds of a stage-wide fight, the horde strung out over 50 units of the stage.
void BM_Fight(benchmark::State& state) {
    RunFight(state, 25, 120);
}
BENCHMARK(BM_Fight)
    ->ArgNames({"zombies", "layers"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The same fight once the whole horde has reached the hero (about forty seconds in): as long
// as more of it keeps arriving, more hits' effects are alive at once and the pools they
// come from are still growing; from then on a frame allocates nothing.
void BM_FightSteady(benchmark::State& state) {
    RunFight(state, 25, 2700);
}
BENCHMARK(BM_FightSteady)
    ->ArgNames({"zombies", "layers"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The worst case: every zombie packed round the hero, all their volumes overlapping.
void BM_FightPacked(benchmark::State& state) {
    RunFight(state, 4, 900);
}
BENCHMARK(BM_FightPacked)
    ->ArgNames({"zombies", "layers"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The pursuit alone: zombies with nothing but their character, looks and pursuit, chasing a
// hero too far off to reach, so that every step walks both axes, turns and runs.
struct Chase {
    tv::World world;

    explicit Chase(int zombies) {
        Quiet();
        tv::Object& hero = world.CreateObject("Torvane");
        hero.transform().SetPosition({0, 0, 4});
        for (int i = 0; i < zombies; ++i) {
            tv::Object& z = world.CreateObject("Zombie");
            z.transform().SetPosition(
                {100.0f + 0.2f * static_cast<float>(i), 0, 2.0f + static_cast<float>(i % 5)});
            auto* character = z.AddComponent<game::CharacterControl>();
            auto* looks = z.AddComponent<game::ZombieModify>();
            looks->AttackType = 0;
            auto* follow = z.AddComponent<game::CharacterFollow>();
            follow->Follower = &hero;
            follow->targetTransform = &z.transform();
            follow->Controller = character;
            follow->GetZombieModify = looks;
            follow->StartFollow();
        }
        for (int i = 0; i < 60; ++i)
            world.Step(kDt);
    }
};

void BM_Pursuit(benchmark::State& state) {
    Chase chase(static_cast<int>(state.range(0)));
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = AllocationCounter::Total();
        chase.world.Step(kDt);
        allocations += AllocationCounter::Total() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    tv::Log::SetCapture(nullptr);
}
BENCHMARK(BM_Pursuit)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
