/*
 * Draws small 3D scenes and checks them in two ways: pixels against colours worked out on the CPU,
 * and the renderer's counters against each other. A typical test sets the quality level, light,
 * camera and objects, calls Frame, projects a world point through the camera and reads the pixel
 * found there. Lit gives the expected surface colour, to which fog or shadow is then applied by
 * hand. The quality level changes what is expected, such as the fog's curve or whether there are
 * blob shadows. Tests that compare levels keep one scene and change the level between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Silhouette.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using tv::PartShape;

// The light's travel is turned round to point at the light, and a face turned away gets ambient
// only. Red 0.9 on a face with normal (0, 0, -1), light travelling (0, -1, 1) and the fixture's
// values: 0.9 * (0.25 + 0.8 * 0.707) = 0.734, stored as 187. The travel must not be zero, since it
// is normalised; results above 1 are clamped later by ToRgb.
Vec3 Lit(const Color& c, const Vec3& ambient, float light, const Vec3& normal, const Vec3& travel) {
    const float diffuse = std::max(glm::dot(normal, -glm::normalize(travel)), 0.0f);
    return Vec3(c.r, c.g, c.b) * (ambient + Vec3(light * diffuse));
}

class SceneRender : public RenderTest {
protected:
    static constexpr float kLight = 0.8f;
    const Vec3 ambient{0.25f, 0.25f, 0.25f};

    // Also sets the ambient colour that Lit is given, so a test that compares with Lit has to call
    // this. Each call adds another sun, so call it once per test.
    void Light(const Vec3& travel) {
        tv::Object& o = world.CreateObject("Sun");
        o.transform().LookAt(glm::normalize(travel));
        auto* l = o.AddComponent<tv::DirectionalLight>();
        l->colour = {1, 1, 1, 1};
        l->intensity = kLight;
        settings.SetAmbientColour({ambient.x, ambient.y, ambient.z, 1});
    }

    // A stand-in character: a box body standing on its root, a head and two legs.
    tv::Object& Character(const Vec3& at, const Color& body, tv::Transform* parent = nullptr) {
        // The origin is at the feet: the body reaches from 0.3 to 1.5 high, with its front face at
        // z -0.2. All four parts sit on one object, and the draw count test relies on there being
        // four.
        tv::Object& root = world.CreateObject("Zombie", parent);
        root.transform().SetLocalPosition(at);
        AddPart(root, PartShape::Box, {0.6f, 1.2f, 0.4f}, body, {0, 0.9f, 0});
        AddPart(root, PartShape::Sphere, {0.45f, 0.45f, 0.45f}, {0.9f, 0.75f, 0.6f, 1},
                {0, 1.8f, 0});
        AddPart(root, PartShape::Capsule, {0.2f, 0.6f, 0.2f}, {0.2f, 0.2f, 0.3f, 1},
                {-0.15f, 0.3f, 0});
        AddPart(root, PartShape::Capsule, {0.2f, 0.6f, 0.2f}, {0.2f, 0.2f, 0.3f, 1},
                {0.15f, 0.3f, 0});
        return root;
    }
};

struct CharacterCase {
    const char* name;
    int quality;
    Vec3 position;
    float yaw;
    Vec3 parentScale;
    Color colour;
    Vec3 lightTravel;
};

class CharacterColour : public SceneRender, public ::testing::WithParamInterface<CharacterCase> {};

// The body's front face turns to the camera in every case, so its colour is the part's colour
// lit through that face's normal, straight towards the camera.
TEST_P(CharacterColour, ShowsWhereTheCameraProjectsIt) {
    const CharacterCase& c = GetParam();
    settings.SetQualityLevel(c.quality);
    Light(c.lightTravel);
    tv::Camera& camera = MakeCamera({0, 1.5f, -10}, {0, 0, 0}, {0.1f, 0.1f, 0.12f, 1});
    tv::Object& parent = world.CreateObject("Group");
    parent.transform().SetLocalScale(c.parentScale);
    // The parent's scale is divided out so that the root lands on the wanted world position. For
    // the stretched parent, (-2, 0, 3) / (2, 1, 0.5) is (-1, 0, 6), which the scale turns back
    // into (-2, 0, 3).
    tv::Object& zombie = Character(c.position / c.parentScale, c.colour, &parent.transform());
    zombie.transform().SetLocalEulerAngles({0, c.yaw, 0});
    Frame();

    const Vec3 s = camera.WorldToScreenPoint(zombie.transform().TransformPoint({0, 0.9f, 0}));
    // A point behind the camera has no meaningful pixel, so the test stops here instead of reading
    // one.
    ASSERT_GT(s.z, 0);
    // The normal is the same at a yaw of 90, where the box's side face takes the front's place.
    const Vec3 want = Lit(c.colour, ambient, kLight, {0, 0, -1}, c.lightTravel);
    EXPECT_TRUE(Near(Pixel(s.x, s.y), ToRgb(want), 2));
    // Just beside the body there is only the background.
    const Vec3 beside =
        camera.WorldToScreenPoint(zombie.transform().position() + Vec3(1.2f, 0.9f, 0));
    // An offset of 1.2 clears the widest body: half of 0.6 under a parent scale of 2 is 0.6.
    EXPECT_TRUE(Near(Pixel(beside.x, beside.y), ToRgb({0.1f, 0.1f, 0.12f}), 1));
}

// For the light from behind, the dot product is -1 and clamps to 0. Only the ambient quarter is
// left, so (0.3, 0.5, 0.9) is expected as 19, 32, 57.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterColour,
    ::testing::Values(
        CharacterCase{"LitFromAboveBehindTheCamera",
                      5,
                      {2, 0, 3},
                      0,
                      {1, 1, 1},
                      {0.9f, 0.1f, 0.1f, 1},
                      {0, -1, 1}},
        CharacterCase{
            "WeakPhoneQuality", 1, {-3, 0, 6}, 0, {1, 1, 1}, {0.1f, 0.8f, 0.2f, 1}, {0, -1, 1}},
        CharacterCase{"LitFromBehindShowsAmbientOnly",
                      5,
                      {0, 0, 2},
                      0,
                      {1, 1, 1},
                      {0.3f, 0.5f, 0.9f, 1},
                      {0, 0, -1}},
        CharacterCase{
            "TurnedAQuarter", 3, {1, 0, 4}, 90, {1, 1, 1}, {0.8f, 0.6f, 0.1f, 1}, {0.5f, -1, 1}},
        CharacterCase{"UnderAStretchedParent",
                      5,
                      {-2, 0, 3},
                      0,
                      {2, 1, 0.5f},
                      {0.7f, 0.2f, 0.7f, 1},
                      {0, 0, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

struct FogCase {
    const char* name;
    int quality;
    bool fog;
    float density;
    float distance;
};

class Fog : public SceneRender, public ::testing::WithParamInterface<FogCase> {};

TEST_P(Fog, FadesTheSceneIntoTheFogColourWithDepthAndDensity) {
    const FogCase& c = GetParam();
    settings.SetQualityLevel(c.quality);
    const Color fog{0.55f, 0.6f, 0.7f, 1};
    settings.SetFogEnabled(c.fog);
    settings.SetFog(fog, c.density);
    Light({0, 0, 1});
    // As a stage does it: the fog colour is also the camera's background.
    MakeCamera({0, 0, 0}, {0, 0, 0}, fog);
    const Color wallColour{0.8f, 0.3f, 0.1f, 1};
    tv::Object& wall = world.CreateObject("Wall");
    // The box is 1 thick, so its near face lies exactly at the case's distance, the depth the fog
    // is worked out for. Its width and height grow with the distance, so it covers the same share
    // of the window at 20 and at 150 and leaves the corner free.
    wall.transform().SetPosition({0, 0, c.distance + 0.5f});
    AddPart(wall, PartShape::Box, {c.distance, c.distance, 1}, wallColour);
    Frame();

    const Vec3 lit = Lit(wallColour, ambient, kLight, {0, 0, -1}, {0, 0, 1});
    // The weak phone's fog is linear in depth, gone at twice the exponential one's third.
    const float linear = std::clamp(1 - 0.5f * c.density * c.distance, 0.0f, 1.0f);
    const float exponential = std::exp(-c.density * c.distance);
    const float seen = !c.fog ? 1.0f : c.quality <= 2 ? linear : exponential;
    // The Thick case: exp(-1.6) leaves 0.20 of the wall, whose lit red is 0.84, over fog of 0.55.
    // That gives 0.609, stored as 155.
    const Vec3 want = glm::mix(Vec3(fog.r, fog.g, fog.b), lit, seen);
    EXPECT_TRUE(Near(Pixel(kWidth / 2.0f, kHeight / 2.0f), ToRgb(want), 2));
    EXPECT_TRUE(Near(Pixel(2, 2), ToRgb({fog.r, fog.g, fog.b}), 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fog,
    ::testing::Values(FogCase{"Off", 5, false, 0.05f, 20}, FogCase{"Light", 5, true, 0.02f, 20},
                      FogCase{"Thick", 5, true, 0.08f, 20},
                      FogCase{"FarWallVanishesOnAWeakPhone", 1, true, 0.08f, 150}),
    [](const auto& c) { return std::string(c.param.name); });

struct ShadowCase {
    const char* name;
    int quality;
    float height;
    float darkness;  // expected share taken off the ground's colour under the centre
};

class Shadow : public SceneRender, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(Shadow, DarkensTheGroundUnderACharacterAndFadesAsItRises) {
    const ShadowCase& c = GetParam();
    settings.SetQualityLevel(c.quality);
    Light({0, -1, 0});
    tv::Camera& camera = MakeCamera({0, 4, -6}, {30, 0, 0}, {0, 0, 0, 1});
    const Color groundColour{0.4f, 0.7f, 0.3f, 1};
    tv::Object& ground = world.CreateObject("Ground");
    // With a thickness of 1 the ground's top lies at y 0, the height of the points read below.
    ground.transform().SetPosition({0, -0.5f, 0});
    AddPart(ground, PartShape::Box, {40, 1, 40}, groundColour);
    // This object has no parts, so nothing stands between the camera and the shadow's centre.
    tv::Object& zombie = world.CreateObject("Zombie");
    zombie.transform().SetPosition({0, c.height, 0});
    auto* shadow = zombie.AddComponent<tv::BlobShadow>();
    shadow->radius = 0.6f;
    shadow->opacity = 0.5f;
    // The expected darkness falls in a straight line with height: 0.5 * (1 - height / 3) gives 0.5
    // at 0, 0.25 at 1.5 and nothing at 3. The case at quality 0 expects no shadow whatever the
    // height.
    shadow->fadeHeight = 3;
    Frame();

    const Vec3 lit = Lit(groundColour, ambient, kLight, {0, 1, 0}, {0, -1, 0});
    const Vec3 under = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(Near(Pixel(under.x, under.y), ToRgb(lit * (1 - c.darkness)), 2));
    // 1.5 units to the side is well outside the radius of 0.6, so the ground there must keep its
    // full lit colour.
    const Vec3 away = camera.WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_TRUE(Near(Pixel(away.x, away.y), ToRgb(lit), 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, Shadow,
                         ::testing::Values(ShadowCase{"LowestQualityHasNone", 0, 0, 0},
                                           ShadowCase{"OnTheGround", 1, 0, 0.5f},
                                           ShadowCase{"HalfwayUp", 5, 1.5f, 0.25f},
                                           ShadowCase{"TooHighToCastOne", 5, 3, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

class SilhouetteQuality : public SceneRender, public ::testing::WithParamInterface<int> {};

// A hero half behind a wall: the hidden half shows through the wall in his silhouette's
// colour, the half in view is drawn as it always is, and the wall elsewhere is untouched.
TEST_P(SilhouetteQuality, ShowsTheHeroThroughWhatHidesHimAndOnlyThere) {
    settings.SetQualityLevel(GetParam());
    const Vec3 travel{0, -1, 1};
    Light(travel);
    tv::Camera& camera = MakeCamera({0, 1.5f, -10}, {0, 0, 0}, {0.1f, 0.1f, 0.12f, 1});
    const Color body{0.9f, 0.3f, 0.1f, 1};
    tv::Object& hero = Character({0, 0, 4}, body);
    hero.AddComponent<tv::Silhouette>()->colour = {0.2f, 0.7f, 1, 0.6f};
    tv::Object& wall = world.CreateObject("Wall");
    // The wall covers x from -1 to 0 with its front face at z 1.9. The hero stands behind it at z
    // 4, centred on x 0, so the wall's right edge splits him in two.
    AddPart(wall, PartShape::Box, {1, 3, 0.2f}, {0.5f, 0.5f, 0.5f, 1}, {-0.5f, 1.5f, 2});
    Frame();

    const auto at = [&](const Vec3& p) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        return Pixel(s.x, s.y);
    };
    // Both points lie on the wall's front face. Seen from the camera, the line through x -0.15
    // goes on to meet the hero's body, while the one through x -0.85 passes him by.
    const Rgb plainWall = at({-0.85f, 0.9f, 1.9f});
    const Rgb throughWall = at({-0.15f, 0.9f, 1.9f});
    // The silhouette's colour is bluer and less red than the grey wall, so only the direction of
    // the change is asked for, with a margin of 40 in blue.
    EXPECT_GT(throughWall.b, plainWall.b + 40) << throughWall << " over " << plainWall;
    EXPECT_LT(throughWall.r, plainWall.r);
    EXPECT_TRUE(
        Near(at({0.15f, 0.9f, 4}), ToRgb(Lit(body, ambient, kLight, {0, 0, -1}, travel)), 2));
}

INSTANTIATE_TEST_SUITE_P(Levels, SilhouetteQuality, ::testing::Values(1, 5));

// The player's levels must look different, not only cost differently: a fight drawn at
// Medium and at High differs over a good share of the picture (the light's glint and the rim
// round the figures, shadows cast away from the light).
TEST_F(SceneRender, MediumAndHighLookDifferent) {
    const Vec3 travel{0.6f, -0.7f, 0.4f};
    Light(travel);
    MakeCamera({0, 4.35f, -4}, {26, 0, 0}, {0.1f, 0.1f, 0.12f, 1});
    tv::Object& ground = world.CreateObject("Ground");
    AddPart(ground, PartShape::Box, {40, 0.2f, 40}, {0.3f, 0.3f, 0.32f, 1}, {0, -0.1f, 0});
    for (int i = 0; i < 4; ++i) {
        tv::Object& c = Character({-3.0f + 2.0f * static_cast<float>(i), 0, 4},
                                  {0.3f + 0.15f * static_cast<float>(i), 0.5f, 0.3f, 1});
        c.AddComponent<tv::BlobShadow>()->radius = 0.45f;
    }
    settings.SetQualityLevel(3);
    Frame();
    // A copy, because the next Frame overwrites the buffer.
    const std::vector<uint8_t> medium = pixels;
    settings.SetQualityLevel(5);
    Frame();
    int differing = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int d = std::abs(pixels[i] - medium[i]) + std::abs(pixels[i + 1] - medium[i + 1]) +
                      std::abs(pixels[i + 2] - medium[i + 2]);
        // The three channel differences are summed, and a sum of up to 12 is too slight to count.
        // More than 2304 of the 230400 pixels, one in a hundred, must pass this.
        if (d > 12) ++differing;
    }
    EXPECT_GT(differing, kWidth * kHeight / 100);
}

TEST_F(SceneRender, FiftyCharactersCostTheDrawCallsOfFive) {
    // One row at one depth: every character's parts get the same detail.
    MakeCamera({0, 2, -60}, {0, 0, 0}, {0, 0, 0, 1});
    // Runs on from one call to the next, so the second crowd continues the row instead of standing
    // in the first. The fifty reach from x -30 to 28.8.
    int placed = 0;
    auto crowd = [&](int n) {
        for (int i = 0; i < n; ++i, ++placed)
            Character({static_cast<float>(placed) * 1.2f - 30, 0, 0}, {0.5f, 0.6f, 0.4f, 1});
    };
    crowd(5);
    Frame();
    const tv::RenderStats five = renderer.stats();
    crowd(45);
    // Behind the camera: these cost neither draws nor triangles.
    for (int i = 0; i < 10; ++i)
        Character({static_cast<float>(i), 0, -70}, {1, 0, 0, 1});
    Frame();
    const tv::RenderStats fifty = renderer.stats();

    // Four parts to a character: 5 make 20, 50 make 200, and the 10 behind the camera are the 40
    // culled.
    EXPECT_EQ(five.partsDrawn, 20);
    EXPECT_EQ(fifty.partsDrawn, 200);
    EXPECT_EQ(fifty.partsCulled, 40);
    // Ten times the characters must not add a single draw call, so equal shapes have to be drawn
    // together whatever their number. The triangles do grow about tenfold, which shows that the
    // crowd was really drawn.
    EXPECT_EQ(fifty.drawCalls, five.drawCalls);
    EXPECT_GT(fifty.triangles, 9 * five.triangles);
}

// Segments go round a part's upright axis: what they keep round is its width on the screen.
TEST_F(SceneRender, RoundPartsGetTheSegmentsOfTheirWidthNotTheirLength) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    tv::Object& arm = world.CreateObject("Arm");
    tv::ModelPart& part = AddPart(arm, PartShape::Capsule, {0.2f, 0.6f, 0.2f}, {1, 1, 1, 1});
    // Changes the one part in place and draws again, so two calls differ in nothing but the
    // quality and length they are given.
    auto trianglesAt = [&](int quality, float length) {
        settings.SetQualityLevel(quality);
        part.size.y = length;
        Frame();
        return renderer.stats().triangles;
    };
    EXPECT_EQ(trianglesAt(5, 3), trianglesAt(5, 0.6f));
    // A weak phone makes do with fewer sides for parts this small than the next level up.
    EXPECT_LT(trianglesAt(1, 0.6f), trianglesAt(2, 0.6f));
}

// Shaded per corner, the fog is linear in the distance along the view all the way across a
// ground face that runs away from the camera.
TEST_F(SceneRender, WeakPhoneFogIsExactAcrossAWideGroundFace) {
    settings.SetQualityLevel(1);
    const Color fog{0.55f, 0.6f, 0.7f, 1};
    const float density = 0.02f;
    settings.SetFogEnabled(true);
    settings.SetFog(fog, density);
    Light({0, -1, 0});
    tv::Camera& camera = MakeCamera({0, 3, 0}, {10, 0, 0}, fog);
    const Color groundColour{0.3f, 0.5f, 0.2f, 1};
    tv::Object& ground = world.CreateObject("Ground");
    // The slab is 78 long around z 40, so its top runs from z 1 to z 79 and holds all the points
    // read below.
    ground.transform().SetPosition({0, -0.5f, 40});
    AddPart(ground, PartShape::Box, {80, 1, 78}, groundColour);
    Frame();

    const Vec3 lit = Lit(groundColour, ambient, kLight, {0, 1, 0}, {0, -1, 0});
    const Vec3 forward = camera.transform().forward();
    for (const float z : {6.0f, 20.0f, 60.0f}) {
        const Vec3 point(2, 0, z);
        // The depth is measured along the view direction, not as the straight distance to the
        // point. At z 20 with the camera tilted by 10 degrees it is about 20.2, which leaves 1 -
        // 0.01 * 20.2 = 0.80 of the ground's colour. No clamp is needed, as the fog would close
        // only at a depth of 100.
        const float depth = glm::dot(point - camera.transform().position(), forward);
        const Vec3 want = glm::mix(Vec3(fog.r, fog.g, fog.b), lit, 1 - 0.5f * density * depth);
        const Vec3 s = camera.WorldToScreenPoint(point);
        EXPECT_TRUE(Near(Pixel(s.x, s.y), ToRgb(want), 2)) << "at z " << z;
    }
}

// The same busy stage at every level: each step up looks different and costs no less.
TEST_F(SceneRender, EveryQualityStepShowsAndCosts) {
    Light({0.3f, -1, 0.6f});
    settings.SetFogEnabled(true);
    settings.SetFog({0.5f, 0.55f, 0.6f, 1}, 0.03f);
    MakeCamera({0, 3, -9}, {12, 0, 0}, {0.5f, 0.55f, 0.6f, 1});
    tv::Object& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 20});
    AddPart(ground, PartShape::Box, {60, 1, 60}, {0.35f, 0.4f, 0.3f, 1});
    for (int i = 0; i < 6; ++i) {
        tv::Object& z = Character({static_cast<float>(i) * 1.3f - 3, 0, static_cast<float>(i % 3)},
                                  {0.6f, 0.3f, 0.3f, 1});
        z.AddComponent<tv::BlobShadow>();
    }
    tv::Object& spark = world.CreateObject("Spark");
    spark.transform().SetPosition({0, 1.2f, 0});
    auto* e = spark.AddComponent<tv::ParticleEmitter>();
    e->burst = 40;
    e->seed = 7;
    // Lets the burst play for a tenth of a second, so that there are particles in view. The later
    // frames pass no time, so the pictures differ by level and not by movement.
    Frame(0.1);

    std::vector<std::vector<uint8_t>> images;
    // One entry per level, in order. The checks use the index as the level, down to comparing
    // entries 1 and 5, which holds while the lowest level is 0.
    std::vector<tv::RenderStats> stats;
    for (int level = tv::RenderSettings::kMinQuality; level <= tv::RenderSettings::kMaxQuality;
         ++level) {
        settings.SetQualityLevel(level);
        Frame(0);
        images.push_back(pixels);
        stats.push_back(renderer.stats());
    }
    // Samples shaded per frame, with no multisampling counted as one: 640x360 at 4 samples costs
    // 921600. The width is widened first so that the product is computed as long.
    const auto cost = [](const tv::RenderStats& s) {
        return static_cast<long>(s.width) * s.height * std::max(s.msaaSamples, 1);
    };
    for (size_t i = 1; i < images.size(); ++i) {
        // Counts pixels whose red or green differs by any amount from the level below. The costs
        // are compared with "not less", because a step may change the look without adding to every
        // counter.
        size_t changed = 0;
        for (size_t p = 0; p < images[i].size(); p += 4)
            changed += images[i][p] != images[i - 1][p] || images[i][p + 1] != images[i - 1][p + 1];
        EXPECT_GT(changed, 50u) << "level " << i << " looks like level " << i - 1;
        EXPECT_GE(cost(stats[i]), cost(stats[i - 1])) << i;
        EXPECT_GE(stats[i].effectQuads, stats[i - 1].effectQuads) << i;
        EXPECT_GE(stats[i].triangles, stats[i - 1].triangles) << i;
    }
    // The weak phone's level is much cheaper than the best.
    EXPECT_LT(2 * cost(stats[1]), cost(stats[5]));
}

}  // namespace
}  // namespace rendertest
