// An infected zombie's death blast reaching the hero from its sunk body.
#include "game/characters/HitCollider.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

TEST_F(HitboxFixture, InfectedBlastHurtsTheHeroOnceInItsWindow) {
    Load("Blast");
    CharacterControl& hero = Character("Hero");
    CharacterControl& infected = Character("Infected");
    tv::Object& blast = Object("Infected/Action3");
    tv::Ref<tv::Object> body = &infected.gameObject();

    // Times are those of the frame in which a thing happened, from its start.
    hero.HitCollierControl->HitActionNormal(0, 0.1f, HitCollider::kKeepPower);
    double died = -1;
    while (died < 0 && Now() < 1) {
        const double frame = Now();
        world.Step(kFrame);
        if (infected.motionType == MotionType::Die) died = frame;
    }
    ASSERT_GE(died, 0);

    double opened = -1, closed = -1, hurt = -1;
    int32_t losses = 0;
    int32_t last = hero.Enegy;
    while (Now() - died < 3.0) {
        const double since = Now() - died;
        world.Step(kFrame);
        if (blast.activeSelf() && opened < 0) opened = since;
        if (!blast.activeSelf() && opened >= 0 && closed < 0) closed = since;
        if (hero.Enegy != last) {
            ++losses;
            if (hurt < 0) hurt = since;
            EXPECT_EQ(last - hero.Enegy, 30);
            last = hero.Enegy;
        }
    }
    EXPECT_NEAR(opened, 2.2, 1e-4);
    EXPECT_NEAR(closed, 2.4, 1e-4);
    EXPECT_EQ(losses, 1);
    EXPECT_GE(hurt, 2.2 - 1e-4);
    EXPECT_LT(hurt, 2.4);
    EXPECT_EQ(hero.motionType, MotionType::Idle);  // his flinch is over
    EXPECT_TRUE(Since(trace, died, "sound Bomb").size() == 1);
}

}  // namespace
}  // namespace game::test
