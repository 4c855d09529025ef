// The zombies' entrances on a patch of stage ground: a real falling body that lands on
// "City Terrain" (and one that lands on a crate instead), a waking zombie and one that rises
// from underground; each ends in the pursuit of the hero the waves hold.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsBody.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/EnemyManager.h"
#include "tests/game/combos/ArenaFixture.h"

namespace game::test {
namespace {

class Entrance : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        Load("Entrances");
    }
    bool Pursuing(std::string_view zombie) {
        return Character(zombie).characterFollow->RoutineCount() > 0;
    }
    tv::Object* WaveHero() { return EnemyManager::Instance->FollwerPlayer.Get(); }
    size_t Logged(std::string_view line) const {
        return static_cast<size_t>(
            std::count_if(log.begin(), log.end(), [&](const Line& l) { return l.text == line; }));
    }
};

TEST_F(Entrance, DropLandsOnTheTerrainOnlyAndGetsUpToPursue) {
    CharacterControl& dropper = Character("Dropper");
    CharacterControl& onCrate = Character("Dropper On Crate");
    EXPECT_TRUE(AnimBool(dropper, "drop"));

    // Falls under gravity until the ground is met.
    double landed = -1;
    while (landed < 0 && Now() < 3) {
        world.Step(kFrame);
        if (AnimBool(dropper, "drop_down")) landed = LastFrame();
    }
    ASSERT_GT(landed, 0) << "never landed";
    EXPECT_FALSE(dropper.IsDrop);
    EXPECT_TRUE(AnimBool(dropper, "drop"));
    EXPECT_EQ(Logged("I >>> WaitDownWake"), 1u);

    RunThrough(landed + 1.0 - kFrame);
    EXPECT_TRUE(AnimBool(dropper, "drop_down"));
    RunThrough(landed + 1.0);
    EXPECT_FALSE(AnimBool(dropper, "drop"));
    EXPECT_FALSE(AnimBool(dropper, "drop_down"));
    EXPECT_TRUE(AnimBool(dropper, "down_wake"));

    RunThrough(landed + 5.0 - kFrame);
    EXPECT_FALSE(Pursuing("Dropper"));
    EXPECT_TRUE(dropper.boxCollider->enabled());
    RunThrough(landed + 5.0);
    EXPECT_TRUE(Pursuing("Dropper"));
    EXPECT_FALSE(AnimBool(dropper, "down_wake"));
    EXPECT_FALSE(dropper.boxCollider->enabled());
    EXPECT_FALSE(dropper.GetComponent<tv::PhysicsBody>()->useGravity);
    // Without its box and its gravity it stays where it got up, for the pursuit to move.
    const tv::Vec3 at = dropper.transform().position();
    RunThrough(landed + 5.5);
    EXPECT_NEAR(dropper.transform().position().y, at.y, 1e-4);

    // The crate is scenery: the other zombie lies on it still falling.
    EXPECT_TRUE(onCrate.IsDrop);
    EXPECT_TRUE(AnimBool(onCrate, "drop"));
    EXPECT_FALSE(AnimBool(onCrate, "drop_down"));
    EXPECT_FALSE(Pursuing("Dropper On Crate"));
    EXPECT_EQ(Logged("I >>> WaitDownWake"), 1u);
}

// The spawner's call at 0 s, then the zombie's state at checkpoints after it.
struct Checkpoint {
    double time;
    bool waiting;  // the entrance flag (IsWake or IsUnderGround)
    bool pose;     // the animator's waiting pose ("wake_wait" or "underground")
    bool pursuing;
};

struct WakeRow {
    const char* name;
    const char* zombie;
    void (CharacterControl::*release)();
    bool CharacterControl::*flag;
    const char* pose;
    float speedBefore, speedAfter;  // the animator's playback speed
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> log;
};

void PrintTo(const WakeRow& row, std::ostream* os) {
    *os << row.name;
}

const WakeRow kWakes[] = {
    {"Wake",
     "Waker",
     &CharacterControl::WakeZombie,
     &CharacterControl::IsWake,
     "wake_wait",
     1,
     1,
     {{0, true, false, false}, {3.99, true, false, false}, {4.0, false, false, true}},
     {"W >>> WakeZombie", "W >>> WakeDone"}},
    // Woken without lying in wait: the same routine, the same pursuit 4 s later.
    {"WakeWithoutWaiting",
     "Standing",
     &CharacterControl::WakeZombie,
     &CharacterControl::IsWake,
     "wake_wait",
     1,
     1,
     {{0, false, false, false}, {3.99, false, false, false}, {4.0, false, false, true}},
     {"W >>> WakeZombie", "W >>> WakeDone"}},
    // Frozen on the first pose of its rise until released.
    {"Underground",
     "Riser",
     &CharacterControl::UndergroundZombie,
     &CharacterControl::IsUnderGround,
     "underground",
     0,
     1,
     {{0, true, true, false},
      {3.28, true, true, false},
      {3.29, false, false, false},
      {3.78, false, false, false},
      {3.79, false, false, true}},
     {"W >>> UndergroundZombie", "W >>> UndergroundDone"}},
};

class WakeEntrance : public Entrance, public ::testing::WithParamInterface<WakeRow> {};

TEST_P(WakeEntrance, ReleasedBySpawnerThenPursues) {
    const WakeRow& row = GetParam();
    CharacterControl& zombie = Character(row.zombie);
    EXPECT_FLOAT_EQ(zombie.animatorModel->speed, row.speedBefore);
    EXPECT_FALSE(Pursuing(row.zombie));
    const size_t logStart = log.size();
    const double start = Now();

    (zombie.*row.release)();
    EXPECT_FLOAT_EQ(zombie.animatorModel->speed, row.speedAfter);
    for (const Checkpoint& c : row.checkpoints) {
        RunThrough(start + c.time);
        SCOPED_TRACE(::testing::Message() << "at " << c.time << " s");
        EXPECT_EQ(zombie.*row.flag, c.waiting);
        EXPECT_EQ(AnimBool(zombie, row.pose), c.pose);
        EXPECT_EQ(Pursuing(row.zombie), c.pursuing);
    }
    EXPECT_EQ(zombie.characterFollow->Follower.Get(), WaveHero());

    std::vector<std::string> entranceLines;
    for (size_t i = logStart; i < log.size(); ++i)
        for (std::string_view p : {"W >>> Wake", "W >>> Underground"})
            if (log[i].text.rfind(p, 0) == 0) entranceLines.push_back(log[i].text);
    EXPECT_EQ(entranceLines, row.log);
}

INSTANTIATE_TEST_SUITE_P(Combos, WakeEntrance, ::testing::ValuesIn(kWakes), ByRowName());

}  // namespace
}  // namespace game::test
