/*
 * Plays sounds on a target object through the manager and follows the player that each call adds
 * there. The tests count the players on the target and the manager's running routines frame by
 * frame, since both must be back at zero once a clip is over. The other two tests take the target
 * away, by destroying it in mid-clip or by passing null.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/game/sound/SoundFixture.h"

namespace game::test {
namespace {

using Lines = std::vector<std::string>;
using TemporaryPlayer = SoundFixture;

std::vector<tv::AudioPlayer*> PlayersOn(const tv::Object& o) {
    std::vector<tv::AudioPlayer*> out;
    o.GetComponents(out);
    return out;
}

// Each way of playing on a target leaves one player there until the end of the frame in
// which its clip is found over.
TEST_F(TemporaryPlayer, IsRemovedAtTheEndOfTheFrameItsClipEnds) {
    struct Case {
        const char* name;
        std::function<void(TzSoundManager&, tv::Object&)> play;
        const char* clip;
        int frames;  // frames stepped until the player is gone
    };
    // The frame counts follow from the clip lengths at 60 frames a second: 0.5 s for Bomb is 30
    // and 1 s for Growl is 60. A missing resource still adds a player, but with an empty clip that
    // never plays, so it goes after one frame.
    const Case cases[] = {
        {"identifier", [](TzSoundManager& m, tv::Object& t) { m.PlaySound(SoundType::Bomb, &t); },
         "Bomb", 30},
        {"clip", [](TzSoundManager& m, tv::Object& t) { m.PlaySound(std::string("Growl"), &t); },
         "Growl", 60},
        {"resource", [](TzSoundManager& m, tv::Object& t) { m.PlaySoundResouce("Growl", &t); },
         "Growl", 60},
        {"missing resource",
         [](TzSoundManager& m, tv::Object& t) { m.PlaySoundResouce("NoSuchClip", &t); }, "", 1},
    };
    Load("00.Boot");
    tv::Object& target = Object("Target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(Manager(), target);
        const std::vector<tv::AudioPlayer*> added = PlayersOn(target);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0]->clip, c.clip);
        EXPECT_EQ(added[0]->isPlaying(), c.frames > 1);
        // Stops one frame short: Bomb's player is still there after 29 frames and gone after the
        // 30th. From then on the pointers in `added` must not be used.
        Frames(c.frames - 1);
        EXPECT_EQ(PlayersOn(target).size(), 1u);
        Frames(1);
        EXPECT_TRUE(PlayersOn(target).empty());
        EXPECT_EQ(Manager().RoutineCount(), 0u);
    }
}

TEST_F(TemporaryPlayer, WhoseTargetIsDestroyedIsForgotten) {
    Load("00.Boot");
    Manager().PlaySound(SoundType::Bomb, &Object("Target"));
    Frames(5);
    Forget();
    // Only 5 of the clip's 30 frames have run, so the routine is still waiting on a player that
    // goes with its target.
    world.DestroyNow(&Object("Target"));
    Frames(1);
    EXPECT_EQ(Manager().RoutineCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(TemporaryPlayer, NeedsATarget) {
    Load("00.Boot");
    Forget();
    Manager().PlaySound(SoundType::Bomb, nullptr);
    Manager().PlaySoundResouce("Growl", nullptr);
    // The parentheses matter: they build two copies of the line, one for each call, where braces
    // would ask for a list of elements.
    EXPECT_EQ(LogMatching(), (Lines(2, "E [TzSoundManager] Play Sound Error - target is null")));
    EXPECT_EQ(Manager().RoutineCount(), 0u);
}

}  // namespace
}  // namespace game::test
