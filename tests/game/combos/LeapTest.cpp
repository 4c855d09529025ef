// A zombie's leap at a hero who stands higher than the street: the zombie's look-at tilts it
// up towards him, and the leap's root motion would carry it into the air over him, where
// nothing brings it down and its blows and the hero's pass each other by.
#include <algorithm>
#include <cmath>

#include "game/stage/CharacterFollow.h"
#include "tests/game/combos/ArenaFixture.h"

namespace game::test {
namespace {

class Leap : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        Load("Leap");
    }
};

TEST_F(Leap, TheLeaperLandsOnTheStreetAndNeverStandsOverTheHero) {
    CharacterControl& zombie = Character("Leaper");
    zombie.characterFollow->StartFollow();
    const tv::Transform& at = zombie.transform();
    bool leaping = false;
    int leaps = 0;
    float leapFrom = 0, leapTo = 0, highest = 0;
    while (Now() < 15) {
        Frames(1);
        highest = std::max(highest, std::abs(at.position().y));
        if (zombie.buttonAction3 && zombie.motionType == MotionType::Action4 && !leaping &&
            !TraceMatching("anim Leaper/Model Leap").empty()) {
            leaping = true;
            ++leaps;
            leapFrom = at.position().x;
        }
        if (leaping && !zombie.buttonAction3) {
            leaping = false;
            leapTo = at.position().x;
        }
    }
    ASSERT_EQ(leaps, 1) << "the pursuit never leapt";
    // The leap carried it past the hero, along the street.
    EXPECT_LT(leapTo, leapFrom - 3);
    EXPECT_LT(highest, 1e-4f);
    // On the street after it, it closes in again and strikes with its hands.
    EXPECT_LE(std::abs(at.position().x - Object("Hero").transform().position().x),
              CharacterFollow::kNearAfterAttack3 + 0.05f);
}

}  // namespace
}  // namespace game::test
