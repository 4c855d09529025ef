// The two sounds "02.Cinematic_Start 3" starts and carries over the scene load: the groaning,
// which "02.Cinematic_Start 4" ends before its first frame, and the music, which it ends as
// the boss comes out.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "game/services/CinematicMusic.h"
#include "game/services/ZombieSound.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace cutscenetest {
namespace {

using game::CinematicMusic;
using game::ZombieSound;
using ::testing::IsEmpty;

// A missing object or one without a player counts as silent, so callers need no null check of
// their own.
bool Playing(const tv::Object* o) {
    const tv::AudioPlayer* p = o ? o->GetComponent<tv::AudioPlayer>() : nullptr;
    return p && p->isPlaying();
}

class CarriedSounds : public CutsceneFixture {};

TEST_F(CarriedSounds, TheGroaningEndsAsTheNextSceneBeginsAndTheMusicWhenTheBossComesOut) {
    Start("02.Cinematic_Start 3");
    const std::optional<double> next = RunUntilScene("02.Cinematic_Start 4", 40);
    ASSERT_TRUE(next) << "the third cut-scene never led to the fourth";
    for (const char* started : {"play ZombieGroan", "play Cinematic"}) {
        // The trace holds everything since the fixture was built, so a single line also shows that
        // neither sound was started again before the load.
        const auto plays = Trace(started);
        ASSERT_EQ(plays.size(), 1u) << started;
        EXPECT_EQ(plays[0].time, 0) << started << ": from the third scene's start";
    }

    // Across the load both are still there and sounding.
    ASSERT_TRUE(ZombieSound::Instance && CinematicMusic::Instance);
    // The groaning's pointer is good only until the next frame, which destroys its object. After
    // that the test asks Instance and Find instead, and uses the music's pointer again only once
    // its Instance is known to be there.
    tv::Object* groan = &ZombieSound::Instance->gameObject();
    tv::Object* music = &CinematicMusic::Instance->gameObject();
    EXPECT_TRUE(groan->survivesSceneLoad() && music->survivesSceneLoad());
    EXPECT_TRUE(Playing(groan));
    EXPECT_TRUE(Playing(music));

    Seconds(1.0 / 60.0);  // the fourth scene's first frame
    const double firstFrame = FrameTime();
    EXPECT_FALSE(ZombieSound::Instance);
    EXPECT_EQ(world.Find("Zombie Sound", true), nullptr);
    ASSERT_TRUE(CinematicMusic::Instance);
    EXPECT_TRUE(Playing(music));

    tv::Object* boss = world.Find("Boss", true);
    ASSERT_NE(boss, nullptr);
    // Were the boss out already, bossOut would be set in the first frame looked at and say nothing
    // about his entrance.
    ASSERT_FALSE(boss->activeSelf());
    std::optional<double> bossOut, musicGone;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Each time is taken once, in the first frame that shows the change. Both come from
            // FrameTime, so the exact comparison below holds only if both happen in the same
            // frame; one frame apart would differ by 1/60 s.
            if (!bossOut && boss->activeSelf()) bossOut = FrameTime();
            if (!musicGone && !CinematicMusic::Instance) musicGone = FrameTime();
            return bossOut && musicGone;
        },
        20));
    EXPECT_EQ(*musicGone, *bossOut) << "the music stops as the boss comes out";
    EXPECT_EQ(world.Find("Cinematic Music", true), nullptr);

    // Lines stay in the order they were logged: the groaning's end first, then the music's.
    const auto ends = Log("W >>> SoundEnd");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].time, firstFrame);
    EXPECT_EQ(ends[1].time, *bossOut);

    ASSERT_TRUE(RunUntilScene("11.Stage9", 30));
    EXPECT_THAT(Problems(), IsEmpty());
}

}  // namespace
}  // namespace cutscenetest
