/*
 * Puts collision volumes on objects and checks through the physics world where their surfaces lie.
 * For the table of shapes, a case's build function sets up an object in a new fixture, a ray is
 * cast at it, and the hit distance is compared with one worked out by hand. Two further tests
 * cover a mesh volume with no parts to wrap and a loose head that drops to the ground. A mesh
 * volume takes its form from the model parts on its object and that object's children, so those
 * cases add parts too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/model/ModelPart.h"
#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/MeshVolume.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using ::testing::HasSubstr;

struct ShapeCase {
    const char* name;
    // Takes the fixture besides the object because some cases make a child object or run frames
    // before the ray is cast.
    std::function<void(PhysicsFixture&, tv::Object&)> build;
    tv::Vec3 from, direction;
    float distance;  // to the first surface
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Every shape follows its own size and centre and its object's position, turn and scale.
TEST_P(Shapes, StandWhereTheirSizeCentreAndTransformPutThem) {
    PhysicsFixture f;
    tv::Object& o = f.Make("Thing", {0, 0, 0});
    GetParam().build(f, o);
    tv::RaycastHit hit;
    // A miss ends the test here, since the checks below read the hit. The reach of 50 is well
    // beyond the ten units from which the rays start.
    ASSERT_TRUE(f.physics.Raycast(GetParam().from, GetParam().direction, 50, hit));
    EXPECT_EQ(hit.object, &o);
    EXPECT_NEAR(hit.distance, GetParam().distance, 0.02f);
}

// Returns the volume itself, so a case can set its centre in the same expression or keep it and
// resize it later.
tv::BoxVolume& AddBox(tv::Object& o, const tv::Vec3& size) {
    auto* box = o.AddComponent<tv::BoxVolume>();
    box->size = size;
    return *box;
}

// Adds only the visible part, not a volume. A ray finds it only once a MeshVolume on the object or
// its parent has wrapped it.
tv::ModelPart& AddPart(tv::Object& o, tv::PartShape shape, const tv::Vec3& size,
                       const tv::Vec3& offset) {
    auto* part = o.AddComponent<tv::ModelPart>();
    part->shape = shape;
    part->size = size;
    part->offset = offset;
    return *part;
}

// Unit vectors, so the hit distance comes out in world units.
const tv::Vec3 kDown{0, -1, 0}, kLeft{-1, 0, 0}, kBack{0, 0, -1};

INSTANTIATE_TEST_SUITE_P(
    Volumes, Shapes,
    ::testing::Values(
        ShapeCase{"BoxScaledUp",
                  [](PhysicsFixture&, tv::Object& o) {
                      AddBox(o, {2, 1, 1});
                      // The height becomes 1 * 3, so the top is at 1.5 and the ray from 10 travels
                      // 8.5.
                      o.transform().SetLocalScale({1, 3, 1});
                  },
                  {0, 10, 0},
                  kDown,
                  8.5f},
        ShapeCase{"BoxTurned",
                  [](PhysicsFixture&, tv::Object& o) {
                      AddBox(o, {4, 1, 1});
                      // The quarter turn lays the 4 unit side along z. Its near face is at 2, and
                      // 10 - 2 = 8; without the turn the answer would be 9.5.
                      o.transform().SetEulerAngles({0, 90, 0});
                  },
                  {0, 0, 10},
                  kBack,
                  8},
        ShapeCase{"BoxCentreScaled",
                  [](PhysicsFixture&, tv::Object& o) {
                      // The scale acts on the centre as well as the size: centre 2 * 2 = 4, half
                      // height 0.5 * 2 = 1, top at 5.
                      AddBox(o, {1, 1, 1}).center = {0, 2, 0};
                      o.transform().SetLocalScale({2, 2, 2});
                  },
                  {0, 10, 0},
                  kDown,
                  5},
        ShapeCase{"BoxResizedWhileEnabled",
                  [](PhysicsFixture& f, tv::Object& o) {
                      tv::BoxVolume& box = AddBox(o, {1, 1, 1});
                      // This frame lets physics take in the box at its first size, so the change
                      // below has to reach a volume already in use.
                      f.Frames(1);
                      box.size = {6, 1, 1};  // seen from the next step on
                      f.Frames(1);
                  },
                  {10, 0, 0},
                  kLeft,
                  7},
        ShapeCase{"CapsuleUpright",
                  [](PhysicsFixture&, tv::Object& o) {
                      auto* c = o.AddComponent<tv::CapsuleVolume>();
                      c->radius = 0.5f;
                      // The height includes the round caps: the top is at 3 / 2 = 1.5, not at 1.5
                      // plus the radius.
                      c->height = 3;
                  },
                  {0, 10, 0},
                  kDown,
                  8.5f},
        ShapeCase{"CapsuleWidened",
                  [](PhysicsFixture&, tv::Object& o) {
                      o.AddComponent<tv::CapsuleVolume>()->radius = 0.5f;
                      // The radius grows with the sideways scale to 0.5 * 2 = 1, which leaves 10 -
                      // 1 = 9.
                      o.transform().SetLocalScale({2, 1, 2});
                  },
                  {10, 0, 0},
                  kLeft,
                  9},
        ShapeCase{"HullOfTheObjectsParts",
                  [](PhysicsFixture&, tv::Object& o) {
                      AddPart(o, tv::PartShape::Sphere, {0.6f, 0.6f, 0.6f}, {0, 1, 0});
                      // The ray comes from +x and meets this box first, at 2 + 0.1 = 2.1, hence
                      // 7.9. A hull of the sphere alone would end at 0.3.
                      AddPart(o, tv::PartShape::Box, {0.2f, 0.2f, 0.2f}, {2, 1, 0});
                      o.AddComponent<tv::MeshVolume>();
                  },
                  {10, 1, 0},
                  kLeft,
                  7.9f},
        ShapeCase{"HullTakesChildParts",
                  [](PhysicsFixture& f, tv::Object& o) {
                      tv::Object& face = f.Make("Face", {0, 3, 0}, &o);
                      // The child's own scale counts too: the box's half height is 0.25 * 2 = 0.5,
                      // so the hull's top is at 3 + 0.5 = 3.5.
                      face.transform().SetLocalScale({1, 2, 1});
                      AddPart(face, tv::PartShape::Box, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
                      AddPart(o, tv::PartShape::Sphere, {0.6f, 0.6f, 0.6f}, {0, 0, 0});
                      o.AddComponent<tv::MeshVolume>();
                  },
                  {0, 10, 0},
                  kDown,
                  6.5f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Volumes, AMeshVolumeWithNothingToHullSaysSoOnceAndStaysOut) {
    PhysicsFixture f;
    std::vector<std::string> errors;
    // Forgets which once-only messages were already logged, so an earlier test cannot swallow the
    // one expected here.
    tv::Log::ResetOnce();
    tv::Log::SetCapture([&](tv::LogLevel level, std::string_view line) {
        if (level == tv::LogLevel::Error) errors.emplace_back(line);
    });
    tv::Object& head = f.Make("Head", {0, 0, 0}, &f.Make("Zombie", {0, 0, 0}));
    auto* mesh = head.AddComponent<tv::MeshVolume>();
    // Switching off and on gives the volume a second chance to complain; the count below must
    // still be one.
    mesh->SetEnabled(false);
    mesh->SetEnabled(true);
    // The capture writes to a local vector, so it is removed before the first ASSERT, which may
    // leave the test early.
    tv::Log::SetCapture({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Zombie/Head"));
    EXPECT_THAT(errors[0], HasSubstr("ModelPart"));
    EXPECT_FALSE(mesh->registered());
    EXPECT_EQ(f.physics.ColliderCount(), 0u);
}

// The loose head of a zombie: a copy of its head with a body and a hull of its parts falls
// and comes to rest on the street.
TEST(Volumes, ALooseHeadFallsAndRestsOnTheGround) {
    PhysicsFixture f;
    f.Ground("City Terrain");
    tv::Object& head = f.Make("Head", {0, 3, 0});
    AddPart(head, tv::PartShape::Sphere, {0.4f, 0.4f, 0.4f}, {0, 0.2f, 0});
    head.AddComponent<ContactLog>();
    head.AddComponent<tv::PhysicsBody>();
    head.AddComponent<tv::MeshVolume>();
    // The sideways push makes the head travel, so the test also shows that it moves along the
    // street and does not just drop.
    head.GetComponent<tv::PhysicsBody>()->AddForce({1, 0, 0}, tv::ForceMode::VelocityChange);
    f.Frames(240);
    EXPECT_THAT(f.Log(head).collisions, ::testing::ElementsAre("City Terrain"));
    // The hull's middle (the sphere's centre) ends one radius above the street.
    const tv::Vec3 middle = head.transform().TransformPoint({0, 0.2f, 0});
    // The point is taken through the transform because the head may have rolled, and its own
    // origin then no longer lies straight below the sphere.
    EXPECT_NEAR(middle.y, 0.2f, 0.02f);
    EXPECT_GT(middle.x, 0.5f);
}

}  // namespace
