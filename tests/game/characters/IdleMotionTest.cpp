// Standing still is never a statue: the hero's and the zombies' idles move some part of the
// body visibly over their loop, so that actors in a cut-scene and the menu's hero look alive.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/AnimationController.h"

namespace game::test {
namespace {

// Gives 0 to 180 degrees: the sign of the dot is dropped since both signs are one turn, and min
// keeps rounding from handing acos a value above 1.
float DegreesBetween(const tv::Quat& a, const tv::Quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

struct IdleRow {
    const char* file;
    const char* state;
};

// GoogleTest finds this by argument type and prints the row with it instead of its raw bytes.
void PrintTo(const IdleRow& row, std::ostream* os) {
    *os << row.file << " " << row.state;
}

class Idle : public ::testing::TestWithParam<IdleRow> {};

TEST_P(Idle, TurnsSomePartVisiblyOverItsLoop) {
    const IdleRow& row = GetParam();
    std::string error;
    auto controller = tv::AnimationController::Load(
        std::string(TORVANE_SOURCE_DIR) + "/content/" + row.file, row.file, error);
    ASSERT_TRUE(controller) << error;
    const int state = controller->FindState(row.state);
    // Stops here on an unknown state, as a negative index must not reach the vector.
    ASSERT_GE(state, 0);
    const tv::AnimState& s = controller->states[static_cast<size_t>(state)];
    EXPECT_TRUE(s.loop);
    const tv::AnimationClip& clip = controller->clips[static_cast<size_t>(s.clip)];
    float most = 0;
    for (const tv::AnimationClip::PartTrack& track : clip.tracks) {
        if (track.rotation.empty()) continue;
        const tv::Quat first = clip.SampleRotation(track, 0, true);
        // Steps through the loop in 24ths and compares each pose with the one at its start. A clip
        // of length 0 takes no samples, so most stays 0 and the test fails.
        for (float t = 0; t < clip.length; t += clip.length / 24)
            most = std::max(most, DegreesBetween(first, clip.SampleRotation(track, t, true)));
    }
    EXPECT_GE(most, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Actors, Idle,
                         ::testing::Values(IdleRow{"animations/hero.json", "Idle"},
                                           IdleRow{"animations/zombie.json", "Idle"},
                                           IdleRow{"animations/zombie.json", "Idle1"},
                                           IdleRow{"animations/zombie.json", "Idle2"}),
                         [](const auto& p) {
                             // Skips the 11 characters of "animations/" and keeps 4: the hero's
                             // Idle becomes heroIdle, the zombie's Idle1 becomes zombIdle1. The
                             // names must differ within the suite.
                             return std::string(p.param.file).substr(11, 4) + p.param.state;
                         });

}  // namespace
}  // namespace game::test
