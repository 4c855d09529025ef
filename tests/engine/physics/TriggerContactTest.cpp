/*
 * Checks when a trigger overlap is told, to whom and how often. A scene is built from the
 * fixture's boxes, a few frames are stepped, and the contact logs on both sides are compared by
 * name. A contact is told when it begins, so the size of a log counts beginnings, and tests that
 * need a new contact first end the old one by switching or moving something. Later tests cover
 * parents and children, teleports, and callbacks that change the scene while contacts are being
 * told.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/physics/CapsuleVolume.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// What a trigger can overlap; every kind must report, to both sides, once.
enum class Partner { Trigger, Solid, KinematicBody, DynamicBody, Mover };

struct PartnerCase {
    const char* name;
    Partner partner;
};

class TriggerMeets : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(TriggerMeets, EachSideIsToldOnceWhileTheOverlapLasts) {
    PhysicsFixture f;
    tv::Object& attack = f.Box("Attack", {0, 1, 0}, {1, 1, 1}, true);
    tv::Object* other = nullptr;
    switch (GetParam().partner) {
        case Partner::Trigger:
        case Partner::Solid:
            other =
                &f.Box("Other", {0.5f, 1, 0}, {1, 1, 1}, GetParam().partner == Partner::Trigger);
            break;
        case Partner::KinematicBody:
        case Partner::DynamicBody:
            other = &f.Box("Other", {0.5f, 1, 0}, {1, 1, 1}, false);
            // The two body kinds differ only in mass: 1 is dynamic, 0 is kinematic. Gravity is off
            // for both, or the dynamic one would fall out of the overlap during the ten frames.
            other->AddComponent<tv::PhysicsBody>()->mass =
                GetParam().partner == Partner::DynamicBody ? 1.0f : 0.0f;
            other->GetComponent<tv::PhysicsBody>()->useGravity = false;
            break;
        case Partner::Mover:
            other = &f.Walker({0.5f, 0, 0}).gameObject();
            other->SetName("Other");
            break;
    }
    // Ten steps of unbroken overlap must leave a single entry in each log.
    f.Frames(10);
    EXPECT_THAT(f.Log(attack).triggers, ElementsAre("Other"));
    EXPECT_THAT(f.Log(*other).triggers, ElementsAre("Attack"));
    // Even a solid partner is reported through the trigger callback and not the collision one.
    EXPECT_THAT(f.Log(attack).collisions, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Contacts, TriggerMeets,
                         ::testing::Values(PartnerCase{"Trigger", Partner::Trigger},
                                           PartnerCase{"Solid", Partner::Solid},
                                           PartnerCase{"KinematicBody", Partner::KinematicBody},
                                           PartnerCase{"DynamicBody", Partner::DynamicBody},
                                           PartnerCase{"Mover", Partner::Mover}),
                         [](const auto& param) { return std::string(param.param.name); });

// The hit window of an attack: its volume is switched on, off and on again while it stays
// inside the same body.
struct Window : PhysicsFixture {
    tv::Object& body = Box("Body", {0, 1, 0}, {1, 2, 1}, true);
    tv::Object& attack = Box("Attack", {0.3f, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    size_t hits() { return Log(body).triggers.size(); }
};

TEST(Contacts, AVolumeSwitchedOffAndOnWhileOverlappingIsANewContact) {
    Window w;
    w.Frames(3);
    EXPECT_EQ(w.hits(), 1u);

    w.attack.SetActive(false);
    w.Frames(3);
    w.attack.SetActive(true);
    w.Frames(3);
    EXPECT_EQ(w.hits(), 2u);

    // Off and on between two steps still ends the old contact.
    w.attack.SetActive(false);
    // No step runs in between, so at the next one the scene looks just as it did before. The
    // switch itself has to end the contact, not a step that finds the volume missing.
    w.attack.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(w.hits(), 3u);

    // The component alone, as a hit box switches its body volume.
    auto* box = w.attack.GetComponent<tv::BoxVolume>();
    box->SetEnabled(false);
    w.Frames(1);
    box->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(w.hits(), 4u);
}

TEST(Contacts, ADisabledVolumeGivesNoContacts) {
    Window w;
    w.attack.GetComponent<tv::BoxVolume>()->SetEnabled(false);
    w.Frames(5);
    EXPECT_EQ(w.hits(), 0u);
    EXPECT_THAT(w.Log(w.attack).triggers, IsEmpty());
    // Of the two volumes only the body's is counted; disabling one takes it out of the physics
    // world.
    EXPECT_EQ(w.physics.ColliderCount(), 1u);

    // A body switched off mid-overlap hears nothing more, even when the attack comes anew.
    w.attack.GetComponent<tv::BoxVolume>()->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(w.hits(), 1u);
    w.body.GetComponent<tv::BoxVolume>()->SetEnabled(false);
    // Switching the attack off and on would begin a new contact, as in the test above, if the
    // body's volume were still enabled. The count staying at 1 shows that it is not.
    w.attack.SetActive(false);
    w.attack.SetActive(true);
    w.Frames(3);
    EXPECT_EQ(w.hits(), 1u);
    EXPECT_THAT(w.Log(w.attack).triggers, ElementsAre("Body"));
}

TEST(Contacts, OneTriggerReachesEveryBodyItOverlaps) {
    PhysicsFixture f;
    // Spans x from -3 to 3 and z from -1 to 1. The zombie at 2.5 lies inside, while the far one
    // starts at x = 7.7.
    tv::Object& blast = f.Box("Blast", {0, 1, 0}, {6, 2, 2}, true);
    tv::Object& a = f.Box("Zombie A", {-2, 1, 0}, {0.6f, 1.8f, 0.6f}, true);
    tv::Object& b = f.Box("Zombie B", {0, 1, 0.5f}, {0.6f, 1.8f, 0.6f}, true);
    tv::Object& c = f.Box("Zombie C", {2.5f, 1, 0}, {0.6f, 1.8f, 0.6f}, true);
    tv::Object& away = f.Box("Far Zombie", {8, 1, 0}, {0.6f, 1.8f, 0.6f}, true);
    f.Frames(2);
    EXPECT_THAT(f.Log(blast).triggers, UnorderedElementsAre("Zombie A", "Zombie B", "Zombie C"));
    for (tv::Object* z : {&a, &b, &c})
        EXPECT_THAT(f.Log(*z).triggers, ElementsAre("Blast")) << z->name();
    EXPECT_THAT(f.Log(away).triggers, IsEmpty());
}

TEST(Contacts, AVolumeOnAChildReportsToThatChildOnly) {
    PhysicsFixture f;
    tv::Object& zombie = f.Make("Zombie", {0, 0, 0});
    zombie.AddComponent<ContactLog>();
    // The box and its own log are on the child, and the parent has a log but no volume, so an
    // entry in the parent's log could only be passed up from the child.
    tv::Object& body = f.Box("Body", {0, 1, 0}, {0.6f, 1.8f, 0.6f}, true, &zombie);
    // Spans x from 0.15 to 0.65 and so cuts 0.15 into the body, which ends at 0.3.
    f.Box("Sword", {0.4f, 1, 0}, {0.5f, 0.2f, 0.2f}, true);
    f.Frames(2);
    EXPECT_THAT(f.Log(body).triggers, ElementsAre("Sword"));
    EXPECT_THAT(f.Log(zombie).triggers, IsEmpty());
}

// A character's own volumes (its body, its attack volumes, its mover) sit inside one another
// all the time; they must not hit their own character.
TEST(Contacts, VolumesOfOneCharacterNeverTouchEachOther) {
    PhysicsFixture f;
    tv::CapsuleMover& hero = f.Walker({0, 0, 0});
    tv::Object& body = f.Box("Body", {0, 1, 0}, {0.6f, 1.8f, 0.6f}, true, &hero.gameObject());
    tv::Object& sword = f.Box("Sword", {0.4f, 1, 0}, {0.8f, 0.3f, 0.3f}, true, &hero.gameObject());
    tv::Object& zombie = f.Box("Zombie", {5, 1, 0}, {0.6f, 1.8f, 0.6f}, false);
    zombie.AddComponent<tv::PhysicsBody>()->useGravity = false;
    // Placed exactly where its parent is, so its local offset is zero and it follows the zombie
    // when that is moved below.
    f.Box("Zombie Body", {5, 1, 0}, {0.6f, 1.8f, 0.6f}, true, &zombie);
    f.Frames(3);
    for (tv::Object* o : {&hero.gameObject(), &body, &sword, &zombie})
        EXPECT_THAT(f.Log(*o).triggers, IsEmpty()) << o->name();

    // Another character is not one of them.
    zombie.transform().SetPosition({0.6f, 0, 0});
    // Moving the zombie to y = 0 puts both its boxes between y -0.9 and 0.9. The sword starts at
    // 0.85, so they overlap by 0.05 in height, and both are told: the zombie's own box and its
    // child's.
    f.Frames(1);
    EXPECT_THAT(f.Log(sword).triggers, UnorderedElementsAre("Zombie", "Zombie Body"));
}

TEST(Contacts, TeleportingAnObjectMovesItsVolumesInTheSameFrame) {
    PhysicsFixture f;
    tv::Object& wall = f.Box("Wall", {0, 1, 0}, {1, 2, 1}, false);
    // Positions are set in world space, so under a wall at y = 1 the shield's local offset is -1.
    // When the wall moves to x = 10 the shield goes to (10, 0, 0), and its box, centred 5 above
    // with half height 0.1, ends at 5.1.
    tv::Object& shield = f.Make("Shield", {0, 0, 0}, &wall);
    auto* box = shield.AddComponent<tv::BoxVolume>();
    box->size = {0.2f, 0.2f, 0.2f};
    box->center = {0, 5, 0};
    f.Frames(1);

    wall.transform().SetPosition({10, 1, 0});
    tv::RaycastHit hit;
    // No frame has run since the move, so the ray query itself has to see the new transforms, the
    // child's included.
    ASSERT_TRUE(f.physics.Raycast({10, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &shield);
    EXPECT_NEAR(hit.point.y, 5.1f, 1e-3f);  // the shield's local 0 was world 0
    // Starts inside the shield's box, which spans y from 4.9 to 5.1, and still reports the wall: a
    // ray does not hit a box it starts in.
    ASSERT_TRUE(f.physics.Raycast({10, 5, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, &wall);
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    // The old place must be empty too, or the colliders would have been copied there and not
    // moved.
    EXPECT_FALSE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));

    // A trigger teleported into a body is told at the next step.
    tv::Object& sword = f.Box("Sword", {-10, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    // Steps with the sword far away first, so the contact checked below can only come from the
    // teleport.
    f.Frames(2);
    sword.transform().SetPosition({10, 1, 0});
    f.Frames(1);
    EXPECT_THAT(f.Log(sword).triggers, ElementsAre("Wall"));
}

// Callbacks may destroy or switch off what they touch while contacts are still being told.
TEST(Contacts, ACallbackThatDestroysAnObjectStopsWhatWouldReachIt) {
    PhysicsFixture f;
    // The potion spans x from -0.2 to 0.2 and overlaps both heroes, at 0.1 to 0.2 and -0.2 to
    // -0.1. The heroes do not touch each other, so whatever they log comes from the potion.
    tv::Object& potion = f.Box("Potion", {0, 1, 0}, {0.4f, 0.4f, 0.4f}, true);
    tv::Object& a = f.Box("Hero A", {0.15f, 1, 0}, {0.1f, 1.8f, 0.6f}, true);
    tv::Object& b = f.Box("Hero B", {-0.15f, 1, 0}, {0.1f, 1.8f, 0.6f}, true);
    int picked = 0;
    f.Log(potion).onTrigger = [&](tv::Object&) {
        ++picked;
        f.world.DestroyNow(&potion);
    };
    f.Frames(3);
    EXPECT_EQ(picked, 1);
    // Zero for both heroes covers two cases: the partner in the pair being told when the potion
    // was destroyed, and the pair that had yet to be told.
    EXPECT_EQ(f.Log(a).triggers.size() + f.Log(b).triggers.size(), 0u);
    EXPECT_EQ(f.physics.ColliderCount(), 2u);

    // Switching the other side off in the callback: it is not told either.
    tv::Object& sword = f.Box("Sword", {0, 1, 0}, {0.4f, 0.4f, 0.4f}, true);
    // Either hero may be told first, so both get the callback and the test checks only the sum.
    // The first one told switches the sword off, which drops the sword's own side of that pair and
    // the whole of the other pair.
    f.Log(a).onTrigger = [&](tv::Object& other) { other.SetActive(false); };
    f.Log(b).onTrigger = [&](tv::Object& other) { other.SetActive(false); };
    f.Frames(2);
    EXPECT_EQ(f.Log(a).triggers.size() + f.Log(b).triggers.size(), 1u);
    EXPECT_THAT(f.Log(sword).triggers, IsEmpty());
}

}  // namespace
