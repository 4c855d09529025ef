// Hit windows on the hero's sword volume and the contacts they make with the zombies' bodies
// in the yard: zombie A and zombie B both stand in the sword's reach.
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/physics/BoxVolume.h"
#include "game/characters/HitCollider.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

struct Window {
    float open, close;
};
struct Interval {
    double from, to;
};

struct TimelineRow {
    const char* name;
    std::vector<Window> windows;   // asked for at once, in this order
    std::vector<Interval> active;  // when the volume is open, seconds after the calls
};

const TimelineRow kTimelines[] = {
    {"One", {{0.1f, 0.5f}}, {{0.1, 0.5}}},
    // The earlier window's closing shuts the volume before the later one's own closing.
    {"OverlapLaterCloses", {{0.1f, 0.5f}, {0.3f, 0.8f}}, {{0.1, 0.5}}},
    {"OverlapAskedLaterFirst", {{0.3f, 0.8f}, {0.1f, 0.5f}}, {{0.1, 0.5}}},
    {"InnerClosesEarly", {{0.1f, 0.5f}, {0.2f, 0.3f}}, {{0.1, 0.3}}},
    // A later opening after an earlier closing opens it again: a new contact.
    {"Apart", {{0.1f, 0.3f}, {0.5f, 0.7f}}, {{0.1, 0.3}, {0.5, 0.7}}},
    {"ReopenedInside", {{0.1f, 0.3f}, {0.2f, 0.6f}, {0.4f, 0.7f}}, {{0.1, 0.3}, {0.4, 0.6}}},
};

class HitWindowTimeline : public HitboxFixture,
                          public ::testing::WithParamInterface<TimelineRow> {};

TEST_P(HitWindowTimeline, OpensOnScheduleAndHitsOncePerOpening) {
    const TimelineRow& row = GetParam();
    Load("Yard");
    CharacterControl& hero = Character("Hero");
    CharacterControl& a = Character("Zombie A");
    CharacterControl& b = Character("Zombie B");
    tv::Object& sword = Object("Hero/ActionNormal");
    const int32_t aBefore = a.Enegy, bBefore = b.Enegy;

    const double start = Now();
    for (const Window& w : row.windows)
        hero.HitCollierControl->HitActionNormal(w.open, w.close, HitCollider::kKeepPower);
    std::vector<Interval> seen;
    while (Now() - start < 1.0) {
        const double t = Now() - start;  // game time of the frame about to run
        world.Step(kFrame);
        if (sword.activeSelf() && (seen.empty() || seen.back().to >= 0)) seen.push_back({t, -1});
        if (!sword.activeSelf() && !seen.empty() && seen.back().to < 0) seen.back().to = t;
    }

    ASSERT_EQ(seen.size(), row.active.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].from, row.active[i].from, 1e-4) << "opening " << i;
        EXPECT_NEAR(seen[i].to, row.active[i].to, 1e-4) << "closing " << i;
    }
    // One volume over two bodies hurts both, once for each time it opens over them.
    const int32_t hits = static_cast<int32_t>(row.active.size());
    EXPECT_EQ(a.Enegy, aBefore - 10 * hits);
    EXPECT_EQ(b.Enegy, bBefore - 10 * hits);
}

INSTANTIATE_TEST_SUITE_P(Windows, HitWindowTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& p) { return std::string(p.param.name); });

struct PowerRow {
    const char* name;
    const char* volume;
    std::vector<int32_t> powers;  // one window after the other
    std::vector<int32_t> losses;  // zombie A's loss in each
    bool reacts;                  // A flinches from the first
};

const PowerRow kPowers[] = {
    {"KeepsTheScenePower", "Hero/ActionNormal", {-1}, {10}, true},
    {"StampedPowerStays", "Hero/ActionNormal", {25, -1, 4}, {25, 25, 4}, true},
    {"ZeroPowerStillFlinches", "Hero/ActionNormal", {0}, {0}, true},
    {"NoAttackInfoIsIgnored", "Hero/Bare", {40, -1}, {0, 0}, false},
};

class HitWindowPower : public HitboxFixture, public ::testing::WithParamInterface<PowerRow> {};

TEST_P(HitWindowPower, DealsTheVolumesPower) {
    const PowerRow& row = GetParam();
    Load("Yard");
    HitCollider& box = *Character("Hero").HitCollierControl;
    CharacterControl& a = Character("Zombie A");
    tv::Object& volume = Object(row.volume);

    for (size_t i = 0; i < row.powers.size(); ++i) {
        const int32_t before = a.Enegy;
        box.StartRoutine(box.UpdateHitAction(&volume, 0.05f, 0.2f, row.powers[i]));
        RunFor(0.1);
        if (i == 0) {
            EXPECT_EQ(a.motionType == MotionType::Damage, row.reacts);
        }
        EXPECT_EQ(before - a.Enegy, row.losses[i]) << "window " << i;
        RunFor(0.4);  // closed, and the flinch is over
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, HitWindowPower, ::testing::ValuesIn(kPowers),
                         [](const auto& p) { return std::string(p.param.name); });

struct GuardRow {
    const char* name;
    void (*enter)(CharacterControl&);
    void (*leave)(CharacterControl&);
};

const GuardRow kGuards[] = {
    {"SecondAttack", [](CharacterControl& c) { c.motionType = MotionType::Action3; },
     [](CharacterControl& c) { c.motionType = MotionType::Idle; }},
    {"ThirdAttack", [](CharacterControl& c) { c.motionType = MotionType::Action4; },
     [](CharacterControl& c) { c.motionType = MotionType::Run; }},
    {"Waking", [](CharacterControl& c) { c.IsWake = true; },
     [](CharacterControl& c) { c.IsWake = false; }},
    {"Dropping", [](CharacterControl& c) { c.IsDrop = true; },
     [](CharacterControl& c) { c.IsDrop = false; }},
    {"Underground", [](CharacterControl& c) { c.IsUnderGround = true; },
     [](CharacterControl& c) { c.IsUnderGround = false; }},
};

class ZombieGuard : public HitboxFixture, public ::testing::WithParamInterface<GuardRow> {};

TEST_P(ZombieGuard, BlocksTheHeroUntilANewContact) {
    const GuardRow& row = GetParam();
    Load("Yard");
    HitCollider& box = *Character("Hero").HitCollierControl;
    CharacterControl& a = Character("Zombie A");
    const int32_t full = a.Enegy;

    row.enter(a);
    box.HitActionNormal(0.05f, 0.6f, HitCollider::kKeepPower);
    RunFor(0.3);
    EXPECT_EQ(a.Enegy, full);
    // Back out of it while the sword still stays inside: the old contact does not count.
    row.leave(a);
    RunFor(0.4);
    EXPECT_EQ(a.Enegy, full);
    EXPECT_NE(a.motionType, MotionType::Damage);

    box.HitActionNormal(0.05f, 0.2f, HitCollider::kKeepPower);
    RunFor(0.1);
    EXPECT_EQ(a.Enegy, full - 10);
    EXPECT_EQ(a.motionType, MotionType::Damage);
}

INSTANTIATE_TEST_SUITE_P(Guards, ZombieGuard, ::testing::ValuesIn(kGuards),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HitboxFixture, HeroHasNoGuardAndOwnSideVolumesDoNothing) {
    Load("Yard");
    CharacterControl& hero = Character("Hero");
    CharacterControl& b = Character("Zombie B");
    // What would guard a zombie does not guard the hero.
    hero.motionType = MotionType::Action3;
    hero.IsDrop = true;
    hero.IsWake = true;
    // Zombie A's swing passes through the hero's body and zombie B's; the hero's "Self"
    // volume sits on his own body.
    Character("Zombie A").HitCollierControl->HitAction1(0.05f, 0.2f, HitCollider::kKeepPower);
    hero.HitCollierControl->HitAction4(0.05f, 0.2f, HitCollider::kKeepPower);
    RunFor(0.1);

    EXPECT_EQ(hero.Enegy, 200 - 7);
    EXPECT_EQ(hero.motionType, MotionType::Damage);
    EXPECT_EQ(b.Enegy, 100);
    EXPECT_EQ(b.motionType, MotionType::Idle);
}

TEST_F(HitboxFixture, DeadBodyOnlyLogsTheContact) {
    Load("Yard");
    CharacterControl& a = Character("Zombie A");
    CharacterControl& b = Character("Zombie B");
    a.HitCollierControl->IsDie = true;
    b.HitCollierControl->IsDie = true;

    const double start = Now();
    Character("Hero").HitCollierControl->HitActionNormal(0.05f, 0.2f, 50);
    RunFor(0.3);

    const std::vector<std::string> once = {"I [HitCollider] this.transform.tag: EnemyBody",
                                           "I [HitCollider] other.transform.tag: Player",
                                           "I [HitCollider] isDie is true"};
    std::vector<std::string> both = once;
    both.insert(both.end(), once.begin(), once.end());
    EXPECT_EQ(Since(log, start, "I [HitCollider]"), both);
    EXPECT_EQ(a.Enegy, 100);
    EXPECT_EQ(b.Enegy, 100);
    EXPECT_EQ(a.motionType, MotionType::Idle);
}

TEST_F(HitboxFixture, SetDieSwitchesTheBodyOff) {
    Load("Yard");
    CharacterControl& a = Character("Zombie A");
    HitCollider& aBox = *a.HitCollierControl;
    aBox.SetDie();
    EXPECT_TRUE(aBox.IsDie);
    ASSERT_TRUE(aBox.GetBoxCollider);
    EXPECT_FALSE(aBox.GetBoxCollider->enabled());

    const double start = Now();
    Character("Hero").HitCollierControl->HitActionNormal(0.05f, 0.2f, 50);
    RunFor(0.3);
    // Only zombie B's body still meets the sword.
    EXPECT_EQ(Since(log, start, "I [HitCollider]"),
              (std::vector<std::string>{"I [HitCollider] this.transform.tag: EnemyBody",
                                        "I [HitCollider] other.transform.tag: Player"}));
    EXPECT_EQ(a.Enegy, 100);
    EXPECT_EQ(Character("Zombie B").Enegy, 50);
}

TEST_F(HitboxFixture, HitBoxWithoutBodyVolumeSaysSoAndStillDies) {
    Load("Yard");
    tv::Object& loose = world.CreateObject("Loose");
    const double start = Now();
    auto* box = loose.AddComponent<HitCollider>();
    EXPECT_EQ(Since(log, start, "E "),
              std::vector<std::string>{"E [HitCollider] Awake - GetBoxCollider is null"});
    box->SetDie();
    EXPECT_TRUE(box->IsDie);
}

}  // namespace
}  // namespace game::test
