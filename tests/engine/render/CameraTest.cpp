/*
 * Checks how the camera turns world points into screen pixels and back, and which camera counts as
 * the main one. The screen size comes from the UI system and the pose from the object's transform,
 * so tests change those and then ask the camera. Expected pixels are worked out from a 60 degree
 * view seen from ten units away. One test compares a long-lived camera with a new one after each
 * change, to catch answers left over from an earlier pose or lens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/content/ContentLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"

namespace {

using tv::Vec2;
using tv::Vec3;

// Serves both pixels and world units, so the caller picks the tolerance. A failure in one
// component does not hide the others.
void ExpectNear(const Vec3& got, const Vec3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The stage camera: 10 units behind the line of play, a 60 degree view.
struct CameraFixture {
    // Has to stay the first member: the ones below are made from it, in order of declaration.
    tv::World world;
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::RenderSettings& settings = world.AddSystem<tv::RenderSettings>();
    tv::Object& cameraObject = world.CreateObject("Main Camera");
    tv::Camera* camera = nullptr;
    CameraFixture() {
        cameraObject.SetTag(tv::Camera::kMainTag);
        cameraObject.transform().SetPosition({0, 1, -10});
        // The lens keeps its defaults, and the expected pixels below rely on its 60 degree view.
        camera = cameraObject.AddComponent<tv::Camera>();
    }
};

// About 5.77: how far above the view's centre the top edge lies at a depth of 10. Times 16 / 9 it
// gives the distance to the side edge on a 16:9 screen.
const float kHalfHeight = 10 * std::tan(0.5235988f);  // at 10 units, tan(30 degrees)

struct ProjectCase {
    const char* name;
    Vec2 screen;
    float yaw;
    Vec3 world;
    Vec3 expected;
};

class WorldToScreen : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(WorldToScreen, GivesPixelsFromTheBottomLeftAndTheDepth) {
    const ProjectCase& c = GetParam();
    CameraFixture f;
    f.ui.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // Turns the camera about its own position, so it still stands at z = -10.
    f.cameraObject.transform().SetEulerAngles({0, c.yaw, 0});
    const Vec3 s = f.camera->WorldToScreenPoint(c.world);
    ExpectNear(s, c.expected, 1e-2f);
    // Goes back from the computed point, depth included, since two pixel coordinates alone do not
    // fix a world point. Points behind the camera are left out of the return trip.
    if (s.z > 0) ExpectNear(f.camera->ScreenToWorldPoint(s), c.world, 1e-3f);
}

// In HalfwayDownLeft, 8 / 9 is half of 16 / 9, so the point lies halfway to the left edge: 960 -
// 480 = 480, and in height 540 - 270 = 270. Behind lies on the axis five units back, so it keeps
// the centre pixel and has depth 10 - 15 = -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreen,
    ::testing::Values(
        ProjectCase{"Centre", {1280, 720}, 0, {0, 1, 0}, {640, 360, 10}},
        ProjectCase{"TopEdge", {1280, 720}, 0, {0, 1 + kHalfHeight, 0}, {640, 720, 10}},
        ProjectCase{"RightEdge", {1280, 720}, 0, {kHalfHeight * 16 / 9, 1, 0}, {1280, 360, 10}},
        ProjectCase{"HalfwayDownLeft",
                    {1920, 1080},
                    0,
                    {-kHalfHeight * 8 / 9, 1 - kHalfHeight / 2, 0},
                    {480, 270, 10}},
        // Turned to look along +x: its right is then -z.
        ProjectCase{
            "Turned", {1280, 720}, 90, {10, 1, -10 - kHalfHeight * 16 / 9}, {1280, 360, 10}},
        ProjectCase{"Behind", {1280, 720}, 0, {0, 1, -15}, {640, 360, -5}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Camera, PutsAHealthBarJustAboveAZombieOnAnyScreen) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2340, 1080)}) {
        CameraFixture f;
        f.ui.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        tv::Object& canvas = f.world.CreateObject("Canvas");
        canvas.AddComponent<tv::Canvas>();
        tv::Object& barObject = f.world.CreateObject("EnemyEnegyBar", &canvas.transform());
        tv::Panel* bar = barObject.AddComponent<tv::Panel>();
        bar->size = {80, 10};
        const Vec3 head(2, 1 + 1.8f, 3);
        // Added after the projection, so these are 30 pixels on every screen, not world units.
        const Vec3 offset(0, 30, 0);
        const Vec3 at = f.camera->WorldToScreenPoint(head) + offset;
        // Drops the depth; the panel is placed by its pixel position alone.
        bar->SetScreenPosition(Vec2(at));
        EXPECT_NEAR(bar->screenPosition().x, at.x, 1e-3f) << screen.x;
        EXPECT_NEAR(bar->screenPosition().y, at.y, 1e-3f) << screen.x;
        EXPECT_GT(at.y, f.camera->WorldToScreenPoint(head).y);
    }
}

// The camera keeps its matrices between calls: whatever changes the view or the lens, the
// next answer is the one a camera just made there would give.
TEST(Camera, FollowsEveryChangeOfPoseLensAndScreen) {
    CameraFixture f;
    tv::Object& rig = f.world.CreateObject("Rig");
    tv::Transform& cam = f.cameraObject.transform();
    // The changes pile up, so their order matters: the rig has to carry the camera before its own
    // moves can show in the view. The first entry changes nothing and checks that a repeated
    // question gets the same answer.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             cam.SetPosition({2, 3, -12});
         }},
        {"turned",
         [&] {
             cam.SetEulerAngles({10, 20, 0});
         }},
        {"put on a rig", [&] { cam.SetParent(&rig.transform(), false); }},
        {"rig moved",
         [&] {
             rig.transform().SetPosition({0, 0, 5});
         }},
        {"rig turned",
         [&] {
             rig.transform().SetEulerAngles({0, -30, 0});
         }},
        {"wider", [&] { f.camera->fieldOfView = 75; }},
        {"nearer", [&] { f.camera->nearClip = 1; }},
        {"farther", [&] { f.camera->farClip = 50; }},
        {"taller screen", [&] { f.ui.SetScreenSize(1080, 2340); }},
        {"off the rig", [&] { cam.SetParent(nullptr, true); }},
    };
    const Vec3 point(1, 2, 4);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The result is not needed. The call makes the camera work out its matrices before the
        // change, so that stale ones would show up afterwards.
        f.camera->WorldToScreenPoint(point);
        change();
        tv::Object& fresh = f.world.CreateObject("Fresh");
        // Copies the world pose onto an object without a parent, so the comparison also proves
        // that the rig's part is counted.
        fresh.transform().SetPosition(cam.position());
        fresh.transform().SetRotation(cam.rotation());
        auto* other = fresh.AddComponent<tv::Camera>();
        // Lens settings are copied one by one; a change in the list to any other setting would
        // need its copy here. The screen size is shared through the world.
        other->fieldOfView = f.camera->fieldOfView;
        other->nearClip = f.camera->nearClip;
        other->farClip = f.camera->farClip;
        ExpectNear(f.camera->WorldToScreenPoint(point), other->WorldToScreenPoint(point), 1e-3f);
        // One projected point could agree by chance, so the whole view matrix is compared too.
        const tv::Mat4 view = f.camera->viewMatrix(), freshView = other->viewMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(view[col][row], freshView[col][row], 1e-5f);
        // Removed at once, so each round compares against just one extra camera.
        f.world.DestroyNow(&fresh);
    }
}

TEST(Camera, MainIsTheActiveTaggedOneWithItsContentBackground) {
    // Declared before the world, which is given its address, so it is destroyed after it.
    tv::ContentLibrary content(TORVANE_FIXTURES_DIR "/render");
    tv::World world;
    world.AddSystem<tv::RenderSettings>();
    world.SetSceneSource(&content);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Foggy", &error)) << error;
    tv::Object& other = world.CreateObject("Minimap");
    // A second active camera without the main tag, which must not be chosen.
    other.AddComponent<tv::Camera>();

    tv::Camera* main = tv::Camera::Main(world);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), "Main Camera");
    EXPECT_EQ(main->fieldOfView, 50);
    EXPECT_EQ(main->backgroundColour, (tv::Color{0.2f, 64 / 255.0f, 90 / 255.0f, 1}));
    main->gameObject().SetActive(false);
    // With the tagged camera switched off the answer is null; the Minimap camera does not step in.
    EXPECT_EQ(tv::Camera::Main(world), nullptr);
}

}  // namespace
