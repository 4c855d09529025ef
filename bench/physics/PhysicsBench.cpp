#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameAllocations.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"

using benchsupport::AllocationCounter;
using benchsupport::FrameAllocations;

// Bullet's allocations are counted with ours, to show that a step in steady state makes none.
namespace {
void* CountedAlloc(size_t size) {
    AllocationCounter::Note();
    return std::malloc(size);
}
void* CountedAlignedAlloc(size_t size, int alignment) {
    AllocationCounter::Note();
    return std::aligned_alloc(size_t(alignment),
                              (size + size_t(alignment) - 1) & ~(size_t(alignment) - 1));
}
void CountedFree(void* p) {
    std::free(p);
}
const bool gBulletCounted = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    btAlignedAllocSetCustomAligned(CountedAlignedAlloc, CountedFree);
    return true;
}();
}  // namespace

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kZombies = 200;
constexpr int kAttacksPerZombie = 3;  // 600 attack volumes

tv::BoxVolume& AddBox(tv::Object& o, const tv::Vec3& size, const tv::Vec3& center, bool trigger) {
    auto* box = o.AddComponent<tv::BoxVolume>();
    box->size = size;
    box->center = center;
    box->trigger = trigger;
    return *box;
}

// A stage in full fight: the street, the hero on his capsule mover with his body volume, and
// 200 zombies walking about (moved by their transforms, as the pursuit does), each with its
// body volume and three attack volumes, of which a tenth are open at a time.
struct Fight {
    tv::World world;
    tv::PhysicsWorld& physics = world.AddSystem<tv::PhysicsWorld>();
    tv::CapsuleMover* hero = nullptr;
    std::vector<tv::Object*> zombies;
    std::vector<tv::Object*> attacks;
    int frame = 0;

    // `solidBoxes`: every zombie also carries the solid box of a dropping zombie.
    explicit Fight(bool solidBoxes = false) {
        AddBox(world.CreateObject("City Terrain"), {400, 1, 40}, {0, -0.5f, 0}, false);
        tv::Object& h = world.CreateObject("Hero");
        h.transform().SetPosition({50, 0, 4});
        hero = h.AddComponent<tv::CapsuleMover>();
        AddBox(world.CreateObject("Body", &h.transform()), {0.6f, 1.8f, 0.6f}, {0, 0.9f, 0}, true);
        for (int i = 0; i < kZombies; ++i) {
            tv::Object& z = world.CreateObject("Zombie");
            z.transform().SetPosition(Place(i, 0));
            if (solidBoxes) AddBox(z, {0.6f, 1.8f, 0.6f}, {0, 0.9f, 0}, false);
            AddBox(world.CreateObject("Body", &z.transform()), {0.6f, 1.8f, 0.6f}, {0, 0.9f, 0},
                   true);
            for (int a = 0; a < kAttacksPerZombie; ++a) {
                tv::Object& attack = world.CreateObject("Action", &z.transform());
                AddBox(attack, {0.8f, 0.6f, 0.6f}, {0.6f, 1.0f + 0.2f * float(a), 0}, true);
                attack.SetActive(false);
                attacks.push_back(&attack);
            }
            zombies.push_back(&z);
        }
        for (int i = 0; i < 120; ++i)
            Frame();  // settle every pool and cache
    }

    // Zombies wander in the depth band of the stage, crowding around the hero.
    static tv::Vec3 Place(int i, int frame) {
        const float t = float(frame) * float(kDt);
        const float phase = float(i) * 0.37f;
        return {50 + 0.5f * float(i - kZombies / 2) + 2 * std::sin(0.7f * t + phase), 0,
                4.1f + 2.3f * std::sin(0.5f * t + 2 * phase)};
    }

    void Frame() {
        Walk();
        Step();
    }
    // What the game does in a frame: the pursuit moves the zombies, hit windows open and
    // close (about a tenth of the attack volumes are open at any time).
    void Walk() {
        ++frame;
        for (int i = 0; i < kZombies; ++i)
            zombies[size_t(i)]->transform().SetPosition(Place(i, frame));
        for (size_t a = 0; a < attacks.size(); ++a)
            attacks[a]->SetActive((size_t(frame) + a * 7) % 60 < 6);
    }
    // What physics does with it: the hero's move and one step with its contacts.
    void Step() {
        const float x = std::sin(float(frame) * 0.02f);
        hero->Move(tv::Vec3(x, -9.81f, 0) * 5.0f * float(kDt));
        physics.StepOnce();
    }
};

void BM_FightStep(benchmark::State& state) {
    Fight fight(state.range(0) != 0);
    size_t allocations = 0;
    for (auto _ : state) {
        fight.Walk();
        const size_t before = AllocationCounter::Total();
        fight.Step();
        allocations += AllocationCounter::Total() - before;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
    state.counters["colliders"] = double(fight.physics.ColliderCount());
    state.SetLabel(state.range(0) ? "with solid boxes" : "budget 500 us");
}
BENCHMARK(BM_FightStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The hero's Move alone, in the same crowd.
void BM_CapsuleMoverMove(benchmark::State& state) {
    Fight fight;
    float x = 0;
    FrameAllocations allocs;
    for (auto _ : state) {
        x = -x + 0.1f;
        allocs.Begin();
        fight.hero->Move(tv::Vec3(x, -9.81f * 5.0f * float(kDt), 0.02f));
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_CapsuleMoverMove)->Unit(benchmark::kMicrosecond);

// Bullet's own character controller, for comparison: `n` of them walking on a street with
// a few hundred boxes, one world step each iteration. The cost per controller is the time
// over the items count.
void BM_BulletCharacterController(benchmark::State& state) {
    const int n = int(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    btBoxShape groundShape(btVector3(200, 0.5f, 20));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    btBoxShape boxShape(btVector3(0.3f, 0.9f, 0.3f));
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (int i = 0; i < kZombies; ++i) {
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionShape(&boxShape);
        const tv::Vec3 p = Fight::Place(i, 0);
        box->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, 0.9f, p.z + 10)));
        world.addCollisionObject(box.get());
        boxes.push_back(std::move(box));
    }

    btCapsuleShape capsule(0.5f, 1.0f);
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<std::unique_ptr<btKinematicCharacterController>> controllers;
    for (int i = 0; i < n; ++i) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(&capsule);
        ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        auto controller = std::make_unique<btKinematicCharacterController>(
            ghost.get(), &capsule, 0.3f, btVector3(0, 1, 0));
        // The controller lays its ghost flat when built; put it upright where it stands.
        ghost->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(float(i % 100) * 2 - 100, 1, 1.8f + float(i / 100) * 2)));
        world.addCollisionObject(
            ghost.get(), btBroadphaseProxy::CharacterFilter,
            btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        world.addAction(controller.get());
        ghosts.push_back(std::move(ghost));
        controllers.push_back(std::move(controller));
    }
    int frame = 0;
    FrameAllocations allocs;
    for (auto _ : state) {
        ++frame;
        const float x = std::sin(float(frame) * 0.02f) * 5.0f * float(kDt);
        allocs.Begin();
        for (auto& c : controllers)
            c->setWalkDirection(btVector3(x, 0, 0));
        world.stepSimulation(float(kDt), 0, float(kDt));
        allocs.End();
    }
    allocs.Report(state);
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    for (auto& c : controllers)
        world.removeAction(c.get());
    for (auto& g : ghosts)
        world.removeCollisionObject(g.get());
    for (auto& b : boxes)
        world.removeCollisionObject(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BulletCharacterController)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
