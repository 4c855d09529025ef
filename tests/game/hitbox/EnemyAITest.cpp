// The training dummy on the range, struck by the hero's sword.
#include "engine/physics/PhysicsBody.h"
#include "game/characters/HitCollider.h"
#include "game/stage/ScoreManager.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

TEST_F(HitboxFixture, StruckTwiceTheDummyScoresOnceAndGoes) {
    Load("Range");
    HitCollider& sword = *Character("Hero").HitCollierControl;
    tv::Ref<tv::Object> dummy = &Object("Dummy");
    ScoreManager& score = *ScoreManager::Instance;
    const int32_t before = score.score;

    const double start = Now();
    sword.HitActionNormal(0, 0.1f, HitCollider::kKeepPower);
    RunFor(0.1);
    EXPECT_EQ(Since(log, start, "I [EnemyAI]"),
              std::vector<std::string>{"I [EnemyAI] OnTriggerEnter: ActionNormal"});
    // Knocked back: away from the way it faces (-x), so along +x.
    const tv::Vec3 v = dummy->GetComponent<tv::PhysicsBody>()->velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-5);

    RunFor(0.9);
    sword.HitActionNormal(0, 0.1f, HitCollider::kKeepPower);
    RunFor(0.9);
    EXPECT_EQ(Since(log, start, "I [EnemyAI]").size(), 2u);
    EXPECT_TRUE(dummy);
    EXPECT_EQ(score.score, before);

    RunFor(0.2);  // 2 s after the first strike
    EXPECT_FALSE(dummy);
    EXPECT_EQ(score.score, before + 1);
    RunFor(1.5);
    EXPECT_EQ(score.score, before + 1);
}

}  // namespace
}  // namespace game::test
