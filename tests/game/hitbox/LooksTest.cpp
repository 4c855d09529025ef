// Zombie looks drawn from their variants, and heads thrown off the dressed zombie.
#include <array>

#include "engine/core/ComponentType.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/PhysicsBody.h"
#include "game/characters/ZombieDie.h"
#include "game/characters/ZombieModify.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

// The one active variant of a list, or -1 when none or several are.
int ActiveIndex(const std::vector<tv::Ref<tv::Object>>& variants) {
    int found = -1;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (!variants[i]->activeSelf()) continue;
        if (found >= 0) return -1;
        found = static_cast<int>(i);
    }
    return found;
}

TEST_F(HitboxFixture, EachZombieWearsOneUniformlyDrawnVariantOfEach) {
    Load("Looks");
    constexpr int kZombies = 1200;
    std::vector<ZombieModify*> crowd;
    for (int i = 0; i < kZombies; ++i)
        crowd.push_back(Instantiate("dressed")->GetComponent<ZombieModify>());
    world.Step(kFrame);

    std::array<int, 3> heads{};
    std::array<int, 2> bodies{};
    std::array<int, 4> legs{};
    for (ZombieModify* z : crowd) {
        ASSERT_EQ(ActiveIndex(z->Header), z->selectHeader);
        ASSERT_EQ(ActiveIndex(z->Body), z->selectBody);
        ASSERT_EQ(ActiveIndex(z->Legs), z->selectLegs);
        ++heads[static_cast<size_t>(z->selectHeader)];
        ++bodies[static_cast<size_t>(z->selectBody)];
        ++legs[static_cast<size_t>(z->selectLegs)];
    }
    // Fair draws: each count within about four standard deviations of its share.
    for (int n : heads)
        EXPECT_NEAR(n, kZombies / 3, 65);
    for (int n : bodies)
        EXPECT_NEAR(n, kZombies / 2, 70);
    for (int n : legs)
        EXPECT_NEAR(n, kZombies / 4, 60);
}

TEST_F(HitboxFixture, FourFifthsOfTheCallsThrowOffTheHead) {
    Load("Looks");
    auto& dressed = *Object("Dressed").GetComponent<ZombieModify>();
    const std::string head = dressed.Header[static_cast<size_t>(dressed.selectHeader)]->name();
    constexpr int kCalls = 10000;
    int thrown = 0;
    for (int i = 0; i < kCalls; ++i) {
        dressed.CreateDieModel();
        // Each loose head goes at once, so that they do not pile up on one spot.
        for (tv::Object* loose : Spawned(head)) {
            if (loose->transform().parent()) continue;
            ++thrown;
            world.DestroyNow(loose);
        }
    }
    // 8000 expected; the spread of 10000 fair draws is 40.
    EXPECT_NEAR(thrown, 8000, 200);
    EXPECT_TRUE(dressed.Header[static_cast<size_t>(dressed.selectHeader)]->activeSelf());
}

TEST_F(HitboxFixture, LooseHeadFallsAndLands) {
    Load("Looks");
    auto& dressed = *Object("Dressed").GetComponent<ZombieModify>();
    tv::Object& worn = *dressed.Header[static_cast<size_t>(dressed.selectHeader)];
    tv::Object* loose = nullptr;
    for (int i = 0; i < 20 && !loose; ++i) {
        dressed.CreateDieModel();
        for (tv::Object* o : Spawned(worn.name()))
            if (!o->transform().parent()) loose = o;
    }
    ASSERT_NE(loose, nullptr);
    EXPECT_NEAR(glm::distance(loose->transform().position(), worn.transform().position()), 0, 1e-5);
    const auto* body = loose->GetComponent<tv::PhysicsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    EXPECT_NE(loose->GetComponent<tv::MeshVolume>(), nullptr);

    RunFor(2.0);
    // From 1.6 up it has come down onto the ground, whose top is at 0.
    const float y = loose->transform().position().y;
    EXPECT_LT(y, 0.5f);
    EXPECT_GT(y, -0.05f);
}

TEST_F(HitboxFixture, DeadModelShowsTheVariantsAboveZero) {
    Load("Looks");
    tv::Object& model = Object("Dressed");
    auto* die = model.AddComponent<ZombieDie>();
    for (const char* name : {"Head 0", "Head 1", "Head 2", "Body 0", "Body 1"}) {
        tv::Object& part = model.transform().Find(name)->gameObject();
        part.SetActive(false);
        (std::string_view(name).starts_with("Head") ? die->Header : die->Body).push_back(&part);
    }
    die->Init(0, 0);
    EXPECT_EQ(ActiveIndex(die->Header), -1);
    EXPECT_EQ(ActiveIndex(die->Body), -1);
    die->Init(2, 1);
    EXPECT_EQ(ActiveIndex(die->Header), 2);
    EXPECT_EQ(ActiveIndex(die->Body), 1);
}

}  // namespace
}  // namespace game::test
