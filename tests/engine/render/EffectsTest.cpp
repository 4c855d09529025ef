/*
 * Checks particles, glows and trails, first as plain numbers and then as drawn pixels. An emitter
 * is asked for its particles at a given age, with no frames run in between, so counts and flight
 * paths can be compared with arithmetic. The drawn tests set up a small scene, render it, and read
 * colours back at the places where world points land on the screen. Their expected colours come
 * from the blending sums: added light for glows and trails, a mix by alpha for covering particles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/render/Glow.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Trail.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

// The spread is in degrees, measured from the axis to the cone's edge, so 180 means every
// direction.
struct ConeCase {
    const char* name;
    Vec3 direction;
    float yaw;
    float spread;
    Vec3 worldAxis;
};

class Cone : public ::testing::TestWithParam<ConeCase> {};

TEST_P(Cone, ParticlesFlyWithinTheSpreadOfTheTurnedDirection) {
    const ConeCase& c = GetParam();
    tv::World world;
    tv::Object& o = world.CreateObject("Spark");
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetEulerAngles({0, c.yaw, 0});
    auto* e = o.AddComponent<tv::ParticleEmitter>();
    // Fewer than the 256 places offered to Collect, so the buffer does not cut the count short.
    e->burst = 200;
    e->direction = c.direction;
    e->spread = c.spread;
    // With equal speeds each particle is exactly speed * 0.1 from the emitter after 0.1 s, which
    // the length check below relies on.
    e->speedJitter = 0;
    std::vector<tv::Particle> out(256);
    const int n = e->Collect(0.1, 1, out.data(), 256);
    ASSERT_EQ(n, 200);
    float widest = 0;
    for (int i = 0; i < n; ++i) {
        const Vec3 flight = out[static_cast<size_t>(i)].position - Vec3(1, 2, 3);
        EXPECT_NEAR(glm::length(flight), e->speed * 0.1f, 1e-4f);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
        // number; hence the clamp.
        widest =
            std::max(widest, glm::degrees(std::acos(std::clamp(
                                 glm::dot(glm::normalize(flight), c.worldAxis), -1.0f, 1.0f))));
    }
    // Half a degree of slack covers rounding. For a spread of 30 the widest particle must lie
    // between 24 and 30.5 degrees.
    EXPECT_LE(widest, c.spread + 0.5f);
    EXPECT_GE(widest, c.spread * 0.8f) << "the particles should fill the cone";
}

// Down has a direction of length 2 on purpose: the length check shows that it does not double the
// speed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cone,
    ::testing::Values(ConeCase{"StraightUp", {0, 1, 0}, 0, 0, {0, 1, 0}},
                      // A quarter turn takes the object's +x onto the world's -z.
                      ConeCase{"SidewaysTurned", {1, 0, 0}, 90, 30, {0, 0, -1}},
                      ConeCase{"Down", {0, -2, 0}, 0, 10, {0, -1, 0}},
                      ConeCase{"EveryWay", {0, 1, 0}, 0, 180, {0, 1, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

struct LifeCase {
    const char* name;
    double age;
    float share;
};

class Life : public ::testing::TestWithParam<LifeCase> {};

// A burst of 10 at the start, then 20 a second for half a second, each living 0.4 s.
TEST_P(Life, CountsTheParticlesBornWithinALifetime) {
    const LifeCase& c = GetParam();
    tv::World world;
    auto* e = world.CreateObject("Dust").AddComponent<tv::ParticleEmitter>();
    e->burst = 10;
    e->rate = 20;
    e->duration = 0.5f;
    e->lifetime = 0.4f;
    // A share thins the burst and rounds up, and the whole burst dies together at 0.4 s.
    int want = c.age < 0.4 ? static_cast<int>(std::ceil(10 * c.share)) : 0;
    // Births spaced evenly through the emitting time, counted one by one.
    const double rate = 20.0 * c.share;
    // Birth k falls in the middle of its interval: at 20 a second that is 0.025, 0.075 and so on
    // up to 0.475. At age 0.45 the burst is gone and the births from 0.075 to 0.425 are alive,
    // which makes 8. Thinned has 5 from the burst and births at 0.05, 0.15 and 0.25, also 8.
    for (int k = 0; k < 1000; ++k) {
        const double born = (k + 0.5) / rate;
        want += born <= 0.5 && born <= c.age && c.age - born < 0.4;
    }
    std::vector<tv::Particle> out(64);
    EXPECT_EQ(e->Collect(c.age, c.share, out.data(), 64), want);
    // The last possible birth is at 0.5 and lives 0.4 s, so the emitter is finished from 0.9 on,
    // whatever the share.
    EXPECT_EQ(e->Finished(c.age), c.age >= 0.9);
    EXPECT_LE(want, e->MaxAlive());
}

INSTANTIATE_TEST_SUITE_P(Cases, Life,
                         ::testing::Values(LifeCase{"Start", 0, 1}, LifeCase{"Bursting", 0.1, 1},
                                           LifeCase{"BurstGone", 0.45, 1},
                                           LifeCase{"Thinned", 0.3, 0.5f},
                                           LifeCase{"LastOnes", 0.85, 1},
                                           LifeCase{"AllGone", 0.95, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Emitter, LoopingNeverFinishesAndKeepsItsCount) {
    tv::World world;
    auto* e = world.CreateObject("Smoke").AddComponent<tv::ParticleEmitter>();
    e->burst = 0;
    e->rate = 10;
    e->loop = true;
    e->lifetime = 1;
    std::vector<tv::Particle> out(64);
    for (double t : {5.0, 50.0, 500.0}) {
        EXPECT_FALSE(e->Finished(t));
        // Births at 10 a second, each living 1 s, keep 10 alive however late the question comes.
        EXPECT_EQ(e->Collect(t, 1, out.data(), 64), 10) << t;
    }
}

class EffectsRender : public RenderTest {
protected:
    const Color bg{0.1f, 0.12f, 0.15f, 1};
    tv::Camera* camera = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        camera = &MakeCamera({0, 1, -8}, {0, 0, 0}, bg);
    }
    // Works only after a Frame, and for points in view of the camera, since it reads the drawn
    // picture at the projected point.
    Rgb At(const Vec3& point) const {
        const Vec3 s = camera->WorldToScreenPoint(point);
        return Pixel(s.x, s.y);
    }
};

TEST_F(EffectsRender, GlowsAddLightAndCoveringParticlesBlendOverIt) {
    const Color glow{0.5f, 0.3f, 0.1f, 0.8f};
    auto addGlow = [&](const Vec3& at) {
        tv::Object& o = world.CreateObject("PotionGlow");
        o.transform().SetPosition(at);
        auto* g = o.AddComponent<tv::Glow>();
        g->colour = glow;
        g->size = 1.5f;
    };
    addGlow({-2.5f, 1, 0});
    addGlow({0, 1, 0});
    // The second glow at the same place is meant: light has to add up twice there.
    addGlow({0, 1, 0});
    tv::Object& blood = world.CreateObject("Blood");
    blood.transform().SetPosition({2.5f, 1, 0});
    auto* e = blood.AddComponent<tv::ParticleEmitter>();
    e->burst = 1;
    // A still particle with equal start and end values stays on the sampled point and does not
    // change with age.
    e->speed = 0;
    e->lifetime = 10;
    e->startSize = e->endSize = 1;
    e->startColour = e->endColour = {0.7f, 0.05f, 0.05f, 0.6f};
    e->additive = false;
    Frame();

    // A glow adds its colour times its alpha, here 0.4, 0.24 and 0.08. Twice that on the
    // background gives 0.9, 0.6 and 0.31, below 1, so no channel is cut off.
    const Vec3 b(bg.r, bg.g, bg.b), g = Vec3(glow.r, glow.g, glow.b) * glow.a;
    EXPECT_TRUE(Near(At({-2.5f, 1, 0}), ToRgb(b + g), 2));
    EXPECT_TRUE(Near(At({0, 1, 0}), ToRgb(b + 2.0f * g), 2));
    EXPECT_TRUE(Near(At({2.5f, 1, 0}), ToRgb(glm::mix(b, Vec3(0.7f, 0.05f, 0.05f), 0.6f)), 2));
}

// A blast's glow lies half in the street: it must fade out round its whole edge, not end
// in a line where it meets the ground.
TEST_F(EffectsRender, AGlowInTheGroundFadesWithoutAnEdge) {
    camera->transform().SetPosition({0, 4, -8});
    camera->transform().SetEulerAngles({26, 0, 0});
    tv::Object& ground = world.CreateObject("Ground");
    // The box is 0.2 thick and shifted down by 0.1, so its top is at y = 0 and runs through the
    // glow's middle.
    AddPart(ground, tv::PartShape::Box, {40, 0.2f, 40}, {0.2f, 0.2f, 0.22f, 1}, {0, -0.1f, 0});
    tv::Object& blast = world.CreateObject("Blast");
    auto* g = blast.AddComponent<tv::Glow>();
    g->colour = {1, 0.7f, 0.25f, 0.9f};
    g->size = 4;
    Frame();
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The glow's size of 4 is its full width, so a point 2 units to the side marks its edge in
    // pixels.
    const float radius = camera->WorldToScreenPoint({2, 0, 0}).x - centre.x;
    // In a very small glow even a smooth fade would be steep from pixel to pixel.
    ASSERT_GT(radius, 20);
    int steepest = 0;
    Rgb last = Pixel(centre.x, centre.y + radius);
    // Walks down one column from the glow's top edge to a little past its bottom edge. A cut at
    // the ground would show as one large jump in red, the glow's strongest channel.
    for (float y = centre.y + radius; y >= centre.y - 1.2f * radius; y -= 1) {
        const Rgb now = Pixel(centre.x, y);
        steepest = std::max(steepest, std::abs(now.r - last.r));
        last = now;
    }
    EXPECT_LE(steepest, 10);
    // Still a bright glow where it stands.
    EXPECT_GT(Pixel(centre.x, centre.y).r, 150);
}

TEST_F(EffectsRender, TrailFollowsTheSwingAndFadesOnceItStops) {
    tv::Object& blade = world.CreateObject("Blade");
    auto* trail = blade.AddComponent<tv::Trail>();
    trail->width = 0.6f;
    trail->lifetime = 0.3f;
    trail->startColour = trail->endColour = {1, 1, 1, 1};
    for (int f = 0; f <= 10; ++f) {
        // Eleven steps carry the blade from x = -2 to x = 2, past both points sampled below.
        blade.transform().SetPosition({-2.0f + 0.4f * static_cast<float>(f), 1, 0});
        Frame();
    }
    const Rgb background = ToRgb({bg.r, bg.g, bg.b});
    // Along the path the ribbon adds light; beside it, above its width, nothing.
    EXPECT_GT(At({0, 1, 0}).r, background.r + 100);
    EXPECT_GT(At({-1, 1, 0}).r, background.r + 100);
    EXPECT_TRUE(Near(At({0, 1.6f, 0}), background, 1));
    // The blade stays put while the 0.3 s lifetime runs out, so the ribbon must vanish without any
    // further movement.
    for (int f = 0; f < 30; ++f)
        Frame();
    EXPECT_TRUE(Near(At({0, 1, 0}), background, 1));
}

}  // namespace
}  // namespace rendertest
