/*
 * Checks which colliders may touch, given the layer each is on and the layers it meets.
 * `LayerPairs` tries the rule on two plain volumes, `LayerKinds` repeats it for a trigger against
 * each kind of partner through `Crossing`, and the last tests cover solid ground and rays. Scenes
 * are built already overlapping, or falling onto the ground, so that the layer settings alone
 * decide the outcome. Settings made before the first frame apply from the start; later changes
 * show at the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentType.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tv::Layers;

// Narrows to eight bits without a check; the tests pass values from 0 to 15.
tv::CollisionLayer L(int n) {
    return tv::CollisionLayer{static_cast<uint8_t>(n)};
}

struct PairCase {
    const char* name;
    int layerA;
    std::vector<tv::CollisionLayer> meetsA;
    int layerB;
    std::vector<tv::CollisionLayer> meetsB;
    bool touch;
};

class LayerPairs : public ::testing::TestWithParam<PairCase> {};

// The boxes overlap by half their width from the start, so a missing contact can only come from
// the layers. Both logs are checked because a pair is told to both sides or to neither.
TEST_P(LayerPairs, TwoVolumesTouchOnlyWhenEachMeetsTheOthersLayer) {
    const PairCase& p = GetParam();
    PhysicsFixture f;
    tv::Object& a = f.Box("A", {0, 1, 0}, {1, 1, 1}, true);
    tv::Object& b = f.Box("B", {0.5f, 1, 0}, {1, 1, 1}, true);
    auto* va = a.GetComponent<tv::BoxVolume>();
    auto* vb = b.GetComponent<tv::BoxVolume>();
    va->layer = L(p.layerA);
    va->collidesWith = p.meetsA;
    vb->layer = L(p.layerB);
    vb->collidesWith = p.meetsB;
    f.Frames(3);
    EXPECT_EQ(f.Log(a).triggers.size(), p.touch ? 1u : 0u);
    EXPECT_EQ(f.Log(b).triggers.size(), p.touch ? 1u : 0u);
}

// Both directions have to agree. In OnlyOneSideMeets, A on layer 1 meets 2, where B is, but B
// meets only 2 and not 1, so nothing is told. Two volumes on the same layer follow the same rule:
// on 3, meeting only 0 and 2, they skip each other.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerPairs,
    ::testing::Values(PairCase{"Defaults", 0, tv::AllLayers(), 0, tv::AllLayers(), true},
                      PairCase{"EachMeetsTheOther", 1, Layers({2}), 2, Layers({1}), true},
                      PairCase{"OnlyOneSideMeets", 1, Layers({2}), 2, Layers({2}), false},
                      PairCase{"NeitherMeets", 1, Layers({1}), 2, Layers({2}), false},
                      PairCase{"OneLayerThatSkipsItself", 3, Layers({0, 2}), 3, Layers({0, 2}),
                               false},
                      PairCase{"MeetingNothing", 0, {}, 0, tv::AllLayers(), false},
                      PairCase{"TheLastLayer", 15, Layers({15}), 15, tv::AllLayers(), true}),
    [](const auto& param) { return std::string(param.param.name); });

// Every kind of collider keeps to its layers: the partner of a trigger is put on layer 2.
enum class Partner { Trigger, Solid, KinematicBody, Mover };

struct PartnerCase {
    const char* name;
    Partner partner;
};

struct Crossing : PhysicsFixture {
    tv::Object& attack = Box("Attack", {0, 1, 0}, {1, 1, 1}, true);
    tv::Object* other = nullptr;

    explicit Crossing(Partner partner) {
        switch (partner) {
            case Partner::Trigger:
            case Partner::Solid:
                other = &Box("Other", {0.5f, 1, 0}, {1, 1, 1}, partner == Partner::Trigger);
                break;
            case Partner::KinematicBody:
                other = &Box("Other", {0.5f, 1, 0}, {1, 1, 1}, false);
                other->AddComponent<tv::PhysicsBody>()->mass = 0;
                break;
            case Partner::Mover:
                // The feet are at y = 0 and the capsule is 2 tall, so it passes through the attack
                // box, which spans y from 0.5 to 1.5.
                other = &Walker({0.5f, 0, 0}).gameObject();
                other->SetName("Other");
                break;
        }
    }
    // The layer settings of the partner: its body's or mover's when it has one.
    void SetPartner(int layer, std::vector<tv::CollisionLayer> meets) {
        // The body is asked first because an object with a body has a box volume as well; asking
        // for the volume first would put the settings on the box instead of the body.
        if (auto* body = other->GetComponent<tv::PhysicsBody>()) {
            body->layer = L(layer);
            body->collidesWith = std::move(meets);
        } else if (auto* mover = other->GetComponent<tv::CapsuleMover>()) {
            mover->layer = L(layer);
            mover->collidesWith = std::move(meets);
        } else {
            auto* v = other->GetComponent<tv::BoxVolume>();
            v->layer = L(layer);
            v->collidesWith = std::move(meets);
        }
    }
    size_t hits() { return Log(attack).triggers.size(); }
};

class LayerKinds : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(LayerKinds, APartnerThatSkipsTheTriggersLayerIsNeverTold) {
    Crossing c(GetParam().partner);
    // Set before any frame has run, so no contact can have begun under the default layers.
    c.SetPartner(2, Layers({2}));
    c.Frames(3);
    EXPECT_EQ(c.hits(), 0u);
    EXPECT_THAT(c.Log(*c.other).triggers, IsEmpty());
}

// A change of layers counts as the collider switched off and on again: a pair that goes on
// overlapping is touched anew, a pair it now skips ends, and one it meets again begins.
TEST_P(LayerKinds, ALayerChangeWhileOverlappingIsLikeSwitchingOffAndOn) {
    Crossing c(GetParam().partner);
    c.Frames(2);
    ASSERT_EQ(c.hits(), 1u);

    // The pair meets before and after this change, yet the count goes from 1 to 2, because
    // changing the layers alone ends the old contact.
    c.SetPartner(4, tv::AllLayers());
    c.Frames(2);
    EXPECT_EQ(c.hits(), 2u);

    // The partner now skips the attack's layer. The contact ends, and as the log records only
    // beginnings the count stays at 2.
    c.SetPartner(4, Layers({4}));
    c.Frames(2);
    EXPECT_EQ(c.hits(), 2u);

    c.SetPartner(4, tv::AllLayers());
    c.Frames(2);
    EXPECT_EQ(c.hits(), 3u);
    // The partner's log has to agree with the attack's: the first contact, the layer change and
    // the return.
    EXPECT_THAT(c.Log(*c.other).triggers, ElementsAre("Attack", "Attack", "Attack"));
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerKinds,
                         ::testing::Values(PartnerCase{"Trigger", Partner::Trigger},
                                           PartnerCase{"Solid", Partner::Solid},
                                           PartnerCase{"KinematicBody", Partner::KinematicBody},
                                           PartnerCase{"Mover", Partner::Mover}),
                         [](const auto& param) { return std::string(param.param.name); });

// Solids too: what a body or a mover skips does not hold it, and the mover's sweeps agree.
TEST(Layers, BodiesAndMoversPassThroughGroundTheySkip) {
    for (const bool meetsGround : {true, false}) {
        SCOPED_TRACE(meetsGround ? "meets the ground" : "skips the ground");
        PhysicsFixture f;
        f.Ground();
        // The ground keeps its default layers, so the outcome rests on whether the crate and the
        // hero list layer 0. They stand 5 apart and never meet each other.
        const auto meets = meetsGround ? Layers({0, 1}) : Layers({1});
        tv::Object& crate = f.Box("Crate", {0, 2, 0}, {1, 1, 1}, false);
        auto* body = crate.AddComponent<tv::PhysicsBody>();
        body->layer = L(1);
        body->collidesWith = meets;
        tv::CapsuleMover& hero = f.Walker({5, 0, 0});
        hero.layer = L(1);
        hero.collidesWith = meets;
        f.Frames(60);
        // `Frames` does not move the hero, as nothing there calls `Move`. This one call leaves it
        // at 0 on ground it meets and at -0.5 on ground it skips, on either side of the -0.4
        // limit.
        hero.Move({0, -0.5f, 0});
        EXPECT_EQ(hero.isGrounded(), meetsGround);
        EXPECT_EQ(hero.transform().position().y < -0.4f, !meetsGround);
        // A crate held by the ground rests with its centre at about 0.5. One that falls for the
        // whole second drops about 4.9 from 2 and ends near -2.9.
        EXPECT_EQ(crate.transform().position().y < -1, !meetsGround);
        EXPECT_EQ(f.Log(crate).collisions.size(), meetsGround ? 1u : 0u);
    }
}

// Rays look at every layer.
TEST(Layers, RaysSeeEveryLayer) {
    PhysicsFixture f;
    tv::Object& ground = f.Ground();
    auto* box = ground.GetComponent<tv::BoxVolume>();
    box->layer = L(9);
    // Cut off from everything but layer 9, the ground must still stop the ray, which is given no
    // layer at all.
    box->collidesWith = Layers({9});
    tv::RaycastHit hit;
    ASSERT_TRUE(f.physics.RaycastDown({0, 5, 0}, 10, hit));
    EXPECT_EQ(hit.object, &ground);
}

}  // namespace
