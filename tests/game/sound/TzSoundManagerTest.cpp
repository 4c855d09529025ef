/*
 * Checks how the manager shares out its pool of effect players and how it switches the music.
 * Every test loads the boot scene, which starts the menu music, and then calls the manager
 * directly. The results are read from the players themselves, from the trace of sounds and music,
 * and from the log of errors. Forget is called before the step under test wherever the lines are
 * compared exactly, so that those of the boot do not count.
 */
#include <string>
#include <vector>

#include "tests/game/sound/SoundFixture.h"

namespace game::test {
namespace {

using Lines = std::vector<std::string>;

constexpr int kEffectFrames = 30;  // kEffectSeconds at 60 frames a second
constexpr int kGrowlFrames = 60;

using SoundManager = SoundFixture;

// The first manager must outlive the scene change: the same pointer stays in Instance, one object
// of that name remains, and the trace gains no second "music" or "play" line, so the piece is not
// started over.
TEST_F(SoundManager, StartsTheMenuMusicAndKeepsItThroughALaterManager) {
    Load("00.Boot");
    ASSERT_TRUE(TzSoundManager::Instance);
    TzSoundManager* first = TzSoundManager::Instance.Get();
    EXPECT_EQ(TraceMatching(), (Lines{"scene 00.Boot", "music Menu", "play Menu"}));
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(first->gameObject().survivesSceneLoad());

    Frames(10);
    Forget();
    Load("Later");
    EXPECT_EQ(TzSoundManager::Instance.Get(), first);
    EXPECT_EQ(CountNamed("Sound Manager"), 1u);
    EXPECT_EQ(TraceMatching(), (Lines{"scene Later"}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Music().isPlaying());
}

// Four sounds are asked for within one frame and the pool has three players, so the fourth finds
// none free. The drop shows only in the trace, as "sound-dropped", and is not logged as an error.
TEST_F(SoundManager, AFullPoolDropsTheSoundWithoutCuttingAnyOff) {
    Load("00.Boot");
    Forget();
    for (SoundType t :
         {SoundType::Button, SoundType::SwordSwing, SoundType::Kick2, SoundType::Bomb})
        Manager().PlaySound(t);

    EXPECT_EQ(TraceMatching(),
              (Lines{"sound Button", "play Button", "sound SwordSwing", "play SwordSwing",
                     "sound Kick2", "play Kick2", "sound-dropped Bomb"}));
    EXPECT_TRUE(log.empty());
    const char* expected[] = {"Button", "SwordSwing", "Kick2"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Pool(i).clip, expected[i]);
        EXPECT_TRUE(Pool(i).isPlaying()) << i;
    }
}

// After 29 of 30 frames player 0 is still busy, so SwordSwing goes to player 1. One frame later
// player 0 is free and Bomb takes it, while player 1 keeps its clip: the search begins at the
// front of the pool each time.
TEST_F(SoundManager, APoolPlayerIsFreeAgainWhenItsClipHasRun) {
    Load("00.Boot");
    Manager().PlaySound(SoundType::Button);
    Frames(kEffectFrames - 1);
    EXPECT_TRUE(Pool(0).isPlaying());
    Manager().PlaySound(SoundType::SwordSwing);
    EXPECT_EQ(Pool(1).clip, "SwordSwing");

    Frames(1);
    EXPECT_FALSE(Pool(0).isPlaying());
    Manager().PlaySound(SoundType::Bomb);
    EXPECT_EQ(Pool(0).clip, "Bomb");
    EXPECT_TRUE(Pool(0).isPlaying());
    EXPECT_EQ(Pool(1).clip, "SwordSwing");
}

// A disabled component and an inactive object each rule a player out, which leaves player 2 for
// Button. Bomb is then dropped although two players are silent.
TEST_F(SoundManager, PassesOverPoolPlayersThatCannotSound) {
    Load("00.Boot");
    Pool(0).SetEnabled(false);
    Pool(1).gameObject().SetActive(false);
    Manager().PlaySound(SoundType::Button);
    EXPECT_TRUE(Pool(2).isPlaying());
    Forget();
    Manager().PlaySound(SoundType::Bomb);
    EXPECT_EQ(TraceMatching(), (Lines{"sound-dropped Bomb"}));
}

// Both the pool and the targeted overload check the identifier against the clip list.
TEST_F(SoundManager, AnIdentifierBeyondTheClipListIsLoggedAndPlaysNothing) {
    // An identifier plays when it is at least 0 and below the number of clips: with 5 clips, 4
    // plays and 5 is refused. The error shows the enumerator's name where there is one, as for 5,
    // and otherwise the bare number, as for 17 and -1.
    struct Case {
        size_t clips;
        int type;
        const char* shown;  // the name in the error, or null when the clip plays
        const char* clip;
    };
    const Case cases[] = {
        {17, 16, nullptr, "GetPotion"}, {17, 17, "17", nullptr},       {17, -1, "-1", nullptr},
        {5, 4, nullptr, "ZombieHit1"},  {5, 5, "ZombieHit2", nullptr}, {0, 0, "Button", nullptr},
    };
    Load("00.Boot");
    tv::Object& target = Object("Target");
    // This has to be a copy, because the loop shortens the manager's own list and a later row may
    // need more clips than the one before it.
    const Lines allClips = Manager().audioClipSound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Manager().audioClipSound.assign(allClips.begin(), allClips.begin() + c.clips);
        // Frees the first player, so that a row whose clip plays can be checked at that fixed
        // place.
        Pool(0).Stop();
        Forget();
        const auto type = static_cast<SoundType>(c.type);
        Manager().PlaySound(type);
        Manager().PlaySound(type, &target);
        std::vector<tv::AudioPlayer*> added;
        target.GetComponents(added);
        if (c.shown) {
            const std::string error =
                std::string("E [TzSoundManager] Play Sound Error - index over - type: ") + c.shown;
            // Two equal lines, one from the pool overload and one from the targeted overload.
            EXPECT_EQ(LogMatching(), (Lines{error, error}));
            EXPECT_TRUE(TraceMatching("sound").empty());
            EXPECT_TRUE(added.empty());
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(Pool(0).clip, c.clip);
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0]->clip, c.clip);
        }
        // Lets the half-second clip run out, so that the player added to the target is gone before
        // the next row counts the players there.
        Frames(kEffectFrames);
    }
}

// From the menu music the boot scene starts: a piece for SetBGM, or kStop for StopBGM.
constexpr int kStop = 100;
// Steps are plain integers so that kStop and a number outside the enumeration, such as 7, fit into
// the same list as the real pieces.
constexpr int Piece(BGMType t) {
    return static_cast<int>(t);
}

// The steps run in order with one frame after each. `clip` is what the music player holds at the
// end, which stays set even when the music has been stopped.
struct MusicCase {
    const char* name;
    std::vector<int> steps;
    Lines trace;  // music and play lines
    Lines log;
    bool playing;
    const char* clip;
};

class MusicSwitch : public SoundFixture, public ::testing::WithParamInterface<MusicCase> {};

// The manager compares a request with the piece last chosen, not with what is sounding. After
// Game2 and a stop, asking for Game2 again leaves silence, while Game1 after a stop does start. A
// refused request changes nothing, so Menu plays on.
TEST_P(MusicSwitch, RestartsNothingForThePieceAlreadyChosen) {
    const MusicCase& c = GetParam();
    Load("00.Boot");
    Forget();
    for (int step : c.steps) {
        if (step == kStop)
            Manager().StopBGM();
        else
            Manager().SetBGM(static_cast<BGMType>(step));
        Frames(1);
    }
    Lines both;
    // Leaves out the remaining trace lines, such as those for scenes. "music-stop" passes too,
    // because it begins with "music".
    for (const std::string& l : TraceMatching())
        if (l.starts_with("music") || l.starts_with("play")) both.push_back(l);
    EXPECT_EQ(both, c.trace);
    EXPECT_EQ(LogMatching(), c.log);
    EXPECT_EQ(Music().isPlaying(), c.playing);
    EXPECT_EQ(Music().clip, c.clip);
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, MusicSwitch,
    ::testing::Values(MusicCase{"MenuAgain", {Piece(BGMType::Menu)}, {}, {}, true, "Menu"},
                      MusicCase{"TwiceInARow",
                                {Piece(BGMType::Game2), Piece(BGMType::Game2)},
                                {"music Game2", "play Game2"},
                                {},
                                true,
                                "Game2"},
                      MusicCase{"StoppedThenTheSamePiece",
                                {Piece(BGMType::Game2), kStop, Piece(BGMType::Game2)},
                                {"music Game2", "play Game2", "music-stop"},
                                {},
                                false,
                                "Game2"},
                      MusicCase{"StoppedThenAnotherPiece",
                                {kStop, Piece(BGMType::Game1)},
                                {"music-stop", "music Game1", "play Game1"},
                                {},
                                true,
                                "Game1"},
                      MusicCase{"BeyondTheList",
                                {Piece(BGMType::Init), 7},
                                {},
                                {"E [TzSoundManager] Set BGM Error - index over - type: Init",
                                 "E [TzSoundManager] Set BGM Error - index over - type: 7"},
                                true,
                                "Menu"}),
    [](const ::testing::TestParamInfo<MusicCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::test
