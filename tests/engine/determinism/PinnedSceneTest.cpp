// A small engine scene of falling, colliding bodies, an animated character whose parameters a
// routine flips, and tweens that routine starts, stepped a fixed number of frames. The hash of
// every transform at the end is written down below: a change that alters what the engine
// computes, on purpose or not, shows here as a changed hash. On purpose, the new hash is
// written down with the change that made it, and the commit says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 300;
constexpr uint64_t kPinnedHash = 0x2a40bdd28c75c2c4;

// FNV-1a over the bytes of the values it is given.
class StateHash {
public:
    void Add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash_ = (hash_ ^ ((bits >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
        }
    }
    void Add(const tv::Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const tv::Quat& q) {
        Add(q.w);
        Add(q.x);
        Add(q.y);
        Add(q.z);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Runs the character through its moves and sends the crates off on tweens, on a timetable
// of waits.
class Director : public tv::Component {
public:
    tv::Animator* hero = nullptr;
    tv::Object* marker = nullptr;
    tv::Object* crate = nullptr;

    tv::Routine Script() {
        tv::TweenSystem& tweens = *world().GetSystem<tv::TweenSystem>();
        co_await tv::Wait(0.5);
        hero->SetBool("run", true);
        tweens.MoveTo(*marker, {4, 1, -2}, 1.25f, tv::Ease::InOutCubic);
        co_await tv::Wait(0.75);
        hero->SetBool("run", false);
        hero->SetInteger("attack_normal", 1);
        tweens.ShakeScale(*crate, {0.3f, 0.2f, 0.1f}, 0.6f);
        co_await tv::Wait(0.5);
        hero->SetInteger("attack_normal", 2);
        tweens.MoveTo(*marker, {-1, 3, 0.5f}, 0.9f, tv::Ease::OutBack);
        co_await tv::Wait(0.6);
        hero->SetInteger("attack_normal", 0);
        hero->SetInteger("dash", 1);
        co_await tv::NextFrame();
        hero->SetInteger("dash", 0);
        co_await tv::Wait(1.0);
        hero->SetBool("die", true);
    }
};

struct PinnedScene {
    tv::World world;
    tv::PhysicsWorld& physics = world.AddSystem<tv::PhysicsWorld>();
    tv::TweenSystem& tweens = world.AddSystem<tv::TweenSystem>();
    tv::AnimationLibrary& library = world.AddSystem<tv::AnimationLibrary>();

    PinnedScene() {
        library.SetRoot(TORVANE_FIXTURES_DIR "/anim");
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // Crates dropped from a seeded scatter onto each other and the ground.
        tv::Random random(17);
        tv::Object* first = nullptr;
        for (int i = 0; i < 6; ++i) {
            const tv::Vec3 at{random.Range(-1.f, 1.f), 2.f + 1.5f * static_cast<float>(i),
                              random.Range(-1.f, 1.f)};
            tv::Object& crate = Box("Crate" + std::to_string(i), at, {0.8f, 0.8f, 0.8f});
            crate.transform().SetEulerAngles({random.Range(0.f, 90.f), random.Range(0.f, 90.f), 0});
            tv::PhysicsBody* body = crate.AddComponent<tv::PhysicsBody>();
            body->SetVelocity({random.Range(-2.f, 2.f), 0, random.Range(-2.f, 2.f)});
            if (!first) first = &crate;
        }
        tv::Object& marker = world.CreateObject("Marker");
        Director* director = world.CreateObject("Director").AddComponent<Director>();
        director->hero = &Character();
        director->marker = &marker;
        director->crate = first;
        director->StartRoutine(director->Script());
    }

    tv::Object& Box(const std::string& name, const tv::Vec3& at, const tv::Vec3& size) {
        tv::Object& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<tv::BoxVolume>()->size = size;
        return o;
    }

    // The fixture folder's character: Body (with Head), ArmL and LegL under an animator.
    tv::Animator& Character() {
        tv::Object& root = world.CreateObject("Hero");
        root.transform().SetPosition({-3, 0, 1});
        tv::Object& body = world.CreateObject("Body", &root.transform());
        body.transform().SetLocalPosition({0, 1, 0});
        world.CreateObject("Head", &body.transform()).transform().SetLocalPosition({0, 0.5f, 0});
        world.CreateObject("ArmL", &root.transform()).transform().SetLocalPosition({-0.5f, 1, 0});
        world.CreateObject("LegL", &root.transform()).transform().SetLocalPosition({0, 0.4f, 0});
        tv::Animator* animator = root.AddComponent<tv::Animator>();
        animator->states = "character.json";
        animator->applyRootMotion = true;
        return *animator;
    }

    uint64_t Hash() const {
        StateHash hash;
        for (const auto& object : world.objects()) {
            const tv::Transform& t = object->transform();
            hash.Add(t.position());
            hash.Add(t.rotation());
            hash.Add(t.localScale());
        }
        return hash.value();
    }
};

TEST(PinnedScene, EndsInThePinnedState) {
    PinnedScene scene;
    for (int i = 0; i < kFrames; ++i)
        scene.world.Step(kDt);
    // All of it played: the crates fell, the character dashed off and lies dead, and the
    // marker's last move arrived.
    EXPECT_LT(scene.world.Find("Crate5")->transform().position().y, 2.f);
    EXPECT_GT(scene.world.Find("Hero")->transform().position().z, 1.5f);
    EXPECT_EQ(scene.world.Find("Hero")->GetComponent<tv::Animator>()->currentState().name, "Die");
    EXPECT_EQ(scene.world.Find("Marker")->transform().position(), tv::Vec3(-1, 3, 0.5f));
    EXPECT_EQ(scene.Hash(), kPinnedHash) << std::hex << "the scene now ends in 0x" << scene.Hash();
}

TEST(PinnedScene, TwoRunsEndAlike) {
    PinnedScene a;
    PinnedScene b;
    for (int i = 0; i < kFrames; ++i) {
        a.world.Step(kDt);
        b.world.Step(kDt);
    }
    EXPECT_EQ(a.Hash(), b.Hash());
}

}  // namespace
