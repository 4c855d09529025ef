// Where the effects of the hero and of zombie A appear in the yard, what they sound like and
// how long they stay. The hero is moved to (2, 0.5, 3) first: effect heights are absolute.
#include <cmath>
#include <functional>

#include "game/characters/CharacterEffect.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

// One row is one call on one character and what must follow from it. When effect is null the test
// returns early, so the position, forward and lifetime of such a row are not read.
struct EffectRow {
    const char* name;
    const char* character;  // whose effect component is asked
    bool facingRight;
    std::function<void(CharacterEffect&)> create;
    const char* effect;  // the copy's name; null: nothing appears
    tv::Vec3 position;
    tv::Vec3 forward;   // of the copy
    const char* sound;  // the sound asked for at once, or null
    double lifetime;    // 0: this component never removes it
};

constexpr tv::Vec3 kAlong{0, 0, 1};  // the trail originals' own facing
constexpr tv::Vec3 kBack{0, 0, -1};
constexpr tv::Vec3 kHeroFacing{1, 0, 0};  // the hero's object turns to +x
constexpr tv::Vec3 kZombieAt{1.5f, 0, 0};

// Offsets along x mirror with the facing while heights stay. The last sword trail sits 0.7 ahead
// of the hero: at 2 + 0.7 = 2.7 when he faces right, at 2 - 0.7 = 1.3 when he faces left. Trail
// copies turn over too, from kAlong to kBack. Indices 4 and -1 lie beyond either end of the list,
// where neither a copy nor a sound may come.
const EffectRow kEffects[] = {
    {"SwordFirst",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateNormalAttack(0); },
     "Trail N0",
     {2, 1, 3},
     kAlong,
     "sound SwordSwing",
     0},
    {"SwordThirdLeft",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateNormalAttack(2); },
     "Trail N2",
     {2, 1, 3},
     kBack,
     "sound SwordSwing",
     0},
    {"SwordLast",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateNormalAttack(3); },
     "Trail N3",
     {2.7f, 0.7f, 3},
     kAlong,
     "sound SwordSwing",
     0},
    {"SwordLastLeft",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateNormalAttack(3); },
     "Trail N3",
     {1.3f, 0.7f, 3},
     kBack,
     "sound SwordSwing",
     0},
    {"SwordBeyondList",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateNormalAttack(4); },
     nullptr,
     {},
     {},
     nullptr,
     0},
    {"SwordNegative",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateNormalAttack(-1); },
     nullptr,
     {},
     {},
     nullptr,
     0},
    {"Sp1First",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSp1Attack(0); },
     "Trail S1-0",
     {2.7f, 0.7f, 3},
     kAlong,
     "sound TorvaneSP1Attack1_2",
     0},
    {"Sp1SecondLeft",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateSp1Attack(1); },
     "Trail S1-1",
     {1.3f, 0.9f, 3},
     kBack,
     "sound TorvaneSP1Attack1_2",
     0},
    {"Sp1Third",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSp1Attack(2); },
     "Trail S1-2",
     {2.7f, 0.9f, 3},
     kAlong,
     "sound TorvaneSP1Attack3",
     0},
    {"Sp2FirstLeft",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateSp2Attack(0); },
     "Trail S2-0",
     {1.3f, 1, 3},
     kBack,
     "sound TorvaneSP2Attack",
     0},
    {"Sp2Second",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSp2Attack(1); },
     "Trail S2-1",
     {2, 1, 3},
     kAlong,
     "sound TorvaneSP2Attack",
     0},
    {"Sp2Third",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSp2Attack(2); },
     "Trail S2-2",
     {2.4f, 1, 3},
     kAlong,
     "sound TorvaneSP2Attack",
     0},
    {"Sp2ThirdLeft",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateSp2Attack(2); },
     "Trail S2-2",
     {1.6f, 1, 3},
     kBack,
     "sound TorvaneSP2Attack",
     0},
    // The specials take the fighter's own turn, whichever way he faces.
    {"Special1",
     "Hero",
     false,
     [](CharacterEffect& e) { e.CreateSpecial1(); },
     "Special 1",
     {2, 1, 3},
     kHeroFacing,
     "sound TorvaneSP1",
     10},
    {"Special2",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSpecial2(); },
     "Special 2",
     {2, 0.5f, 3},
     kHeroFacing,
     "sound SwordSwing",
     10},
    {"Special3",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateSpecial3(); },
     "Special 3",
     {2, 0.5f, 3},
     kHeroFacing,
     "sound TorvaneSP3",
     10},
    {"HitOnHero",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreateHit(); },
     "Spark",
     {2, 1, 3},
     kAlong,
     nullptr,
     3},
    {"PotionGlow",
     "Hero",
     true,
     [](CharacterEffect& e) { e.CreatePotionHealth(); },
     "Glow",
     {2, 0.8f, 3},
     kAlong,
     "sound GetPotion",
     3},
    // A zombie's sword trail and first special are silent; the chain trails are not.
    {"ZombieSword",
     "Zombie A",
     true,
     [](CharacterEffect& e) { e.CreateNormalAttack(0); },
     "Trail N0",
     {1.5f, 1, 0},
     kAlong,
     nullptr,
     0},
    {"ZombieSpecial1",
     "Zombie A",
     true,
     [](CharacterEffect& e) { e.CreateSpecial1(); },
     "Special 1",
     {1.5f, 1, 0},
     {-1, 0, 0},
     nullptr,
     10},
    {"ZombieSp1",
     "Zombie A",
     true,
     [](CharacterEffect& e) { e.CreateSp1Attack(0); },
     "Trail S1-0",
     {2.2f, 0.7f, 0},
     kAlong,
     "sound TorvaneSP1Attack1_2",
     0},
    {"ZombieSp2",
     "Zombie A",
     true,
     [](CharacterEffect& e) { e.CreateSp2Attack(0); },
     "Trail S2-0",
     {2.2f, 1, 0},
     kAlong,
     "sound TorvaneSP2Attack",
     0},
    {"ZombieBomb",
     "Zombie A",
     true,
     [](CharacterEffect& e) { e.CreateBomb(); },
     "Blast",
     {kZombieAt.x, 0, kZombieAt.z},
     kAlong,
     "sound Bomb",
     10},
};

// The fixture, and the world in it, is built anew for every row, so trails that outlast their own
// test are not counted in the next one.
class EffectPlacement : public HitboxFixture, public ::testing::WithParamInterface<EffectRow> {};

TEST_P(EffectPlacement, PlacesSoundsAndRemoves) {
    const EffectRow& row = GetParam();
    Load("Yard");
    Object("Hero").transform().SetPosition({2, 0.5f, 3});
    CharacterControl& owner = Character(row.character);
    // Only the flag is set; the object itself is not turned. That is why Special1 still expects
    // kHeroFacing in a row that faces left.
    owner.IsRight = row.facingRight;
    auto* effects = owner.gameObject().GetComponent<CharacterEffect>();
    ASSERT_NE(effects, nullptr);

    // No frame runs between here and the reading of the trace, so only sounds asked for inside the
    // call count. Later swings of the second special have a test of their own.
    const double start = Now();
    row.create(*effects);
    const std::vector<std::string> sounds = Since(trace, start, "sound");
    if (row.sound) {
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), row.sound);
    } else {
        // The message is built only when the check fails, and then the list has a first entry.
        EXPECT_TRUE(sounds.empty()) << sounds.front();
    }
    if (!row.effect) {
        // Both rows without an effect call CreateNormalAttack. An index clamped to the list
        // instead of refused would leave the first trail for -1 or the last for 4.
        for (const char* name : {"Trail N0", "Trail N3"})
            EXPECT_TRUE(Spawned(name).empty());
        return;
    }
    const std::vector<tv::Object*> made = Spawned(row.effect);
    ASSERT_EQ(made.size(), 1u);
    // The reference turns false once the object is gone, which the lifetime checks below rely on.
    // A plain pointer would dangle there. The transform is read only before time moves on.
    tv::Ref<tv::Object> fx = made.front();
    const tv::Transform& t = fx->transform();
    EXPECT_NEAR(glm::distance(t.position(), row.position), 0, 1e-4);
    EXPECT_NEAR(glm::distance(t.forward(), row.forward), 0, 1e-4);
    EXPECT_NEAR(glm::distance(t.lossyScale(), tv::Vec3{1, 1, 1}), 0, 1e-4);

    if (row.lifetime == 0) return;
    // Brackets the removal: for a lifetime of 10 the copy must still be there at 9.95 s and be
    // gone at 10.05 s. Each margin is three frames of 1/60 s, so frame rounding cannot tip the
    // result.
    RunFor(row.lifetime - 0.05);
    EXPECT_TRUE(fx);
    RunFor(0.1);
    EXPECT_FALSE(fx);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectPlacement, ::testing::ValuesIn(kEffects),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HitboxFixture, PotionGlowMovesWithTheFighter) {
    Load("Yard");
    tv::Object& hero = Object("Hero");
    const double start = Now();
    hero.GetComponent<CharacterEffect>()->CreatePotionHealth();
    tv::Ref<tv::Object> glow = Spawned("Glow").front();
    // No frame runs between this move and the check, so the glow has to be in place at once,
    // without waiting for an update.
    hero.transform().SetPosition({4, 0, 1});
    EXPECT_NEAR(glm::distance(glow->transform().position(), tv::Vec3{4, 0.8f, 1}), 0, 1e-4);
    RunFor(3.1);
    EXPECT_FALSE(glow);
    // The whole list is compared, so the removal must log these two lines once each and in this
    // order.
    EXPECT_EQ(Since(log, start, "I >>> DestroyEffect"),
              (std::vector<std::string>{"I >>> DestroyEffect in", "I >>> DestroyEffect - run"}));
}

// Swings are due at 0, 0.05, 0.1 and so on up to 0.45 s. A step of 0.05 s is exactly three frames,
// so no swing slips to a later frame. The run lasts a full second so that an eleventh swing would
// be caught too.
TEST_F(HitboxFixture, SecondSpecialSwingsTenTimesInHalfASecond) {
    Load("Yard");
    auto* effects = Object("Hero").GetComponent<CharacterEffect>();
    const double start = Now();
    effects->CreateSpecial2();
    RunFor(1.0);
    std::vector<double> swings;
    // Walks the trace itself because Since returns the texts without their times.
    for (const Line& l : trace)
        if (l.time >= start && l.text == "sound SwordSwing") swings.push_back(l.time - start);
    ASSERT_EQ(swings.size(), 10u);
    for (size_t i = 0; i < swings.size(); ++i)
        EXPECT_NEAR(swings[i], 0.05 * static_cast<double>(i), 1e-4);
}

TEST_F(HitboxFixture, ZombieHitSpillsOneBloodOfItsList) {
    Load("Yard");
    auto* a = Object("Zombie A").GetComponent<CharacterEffect>();
    int bloodA = 0, bloodB = 0;
    // No frame runs inside the loop, so nothing expires and the counts are running totals. After
    // pass i there must be i + 1 sparks and i + 1 bloods of both kinds together, which means
    // exactly one blood for each hit.
    for (int i = 0; i < 200; ++i) {
        a->CreateHit();
        const size_t sparks = Spawned("Spark").size();
        const int nowA = static_cast<int>(Spawned("Blood A").size());
        const int nowB = static_cast<int>(Spawned("Blood B").size());
        ASSERT_EQ(sparks, static_cast<size_t>(i + 1));
        ASSERT_EQ(nowA + nowB, i + 1);
        bloodA = nowA;
        bloodB = nowB;
    }
    for (tv::Object* blood : Spawned("Blood A"))
        EXPECT_NEAR(glm::distance(blood->transform().position(), tv::Vec3{1.5f, 1, 0}), 0, 1e-4);
    // Both entries come up about as often (200 fair draws: 100 each, give or take 7).
    EXPECT_GT(bloodA, 60);
    EXPECT_GT(bloodB, 60);
    // Outlasts the 3 s life of the sparks. They must be gone before zombie B is hit, or his single
    // spark could not be told from the 200 earlier ones.
    RunFor(3.1);
    EXPECT_TRUE(Spawned("Spark").empty());
    EXPECT_TRUE(Spawned("Blood A").empty());
    EXPECT_TRUE(Spawned("Blood B").empty());

    // Zombie B has no blood to spill: the spark alone.
    Object("Zombie B").GetComponent<CharacterEffect>()->CreateHit();
    EXPECT_EQ(Spawned("Spark").size(), 1u);
    EXPECT_TRUE(Spawned("Blood A").empty() && Spawned("Blood B").empty());
}

}  // namespace
}  // namespace game::test
