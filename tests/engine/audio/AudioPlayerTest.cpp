/*
 * Checks how AudioPlayer behaves together with the AudioSystem: how long clips last, what starts
 * by itself when an object comes alive, how volumes combine, which clips are refused and when
 * voices are given back. Most tests start a player, step the world and compare isPlaying with a
 * count of frames. The fixture's trace gains a line for each clip that really starts, so its size
 * tells real starts from requests that came to nothing. Its log shows that a fault repeated frame
 * after frame is reported only once.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "AudioFixture.h"
#include "engine/core/ComponentType.h"

namespace tv::test {
namespace {

// Plays on the first player of the pool that is free, the way the game's sound manager
// does; a full pool drops the request.
AudioPlayer* PlayOnFirstFree(const std::vector<AudioPlayer*>& pool, const std::string& clip) {
    // The order of the pool decides who plays. Busy players are skipped before SetClip, which
    // would end the sound they are playing.
    for (AudioPlayer* p : pool) {
        if (p->isPlaying()) continue;
        p->SetClip(clip);
        p->Play();
        return p;
    }
    return nullptr;
}

// Plays the player on its own object from its Awake, before the player has woken: the
// sound manager starts the menu music this way.
class PlaysAtCreation : public Component {
public:
    void Awake() override { GetComponent<AudioPlayer>()->Play(); }
};

using Players = AudioFixture;

TEST_F(Players, PoolPlayersEndAfterTheirClipsLength) {
    // Lengths a whole number of samples long at their rates, so exactly 15, 30, 60 frames.
    MakeClip("short", 0.25, 44100);
    // The default rate of 22050 Hz gives 11025 samples here. A clip of 0.25 s would need 5512.5,
    // which is why "short" is written at 44100 Hz.
    MakeClip("half", 0.5);
    MakeClip("long", 1.0);
    std::vector<AudioPlayer*> pool{AddPlayer("Pool0"), AddPlayer("Pool1"), AddPlayer("Pool2")};
    Frames(3);
    EXPECT_EQ(PlayOnFirstFree(pool, "short"), pool[0]);
    EXPECT_EQ(PlayOnFirstFree(pool, "half"), pool[1]);
    EXPECT_EQ(PlayOnFirstFree(pool, "long"), pool[2]);
    EXPECT_EQ(PlayOnFirstFree(pool, "short"), nullptr);  // full: dropped
    // The fourth request found no free player, so Play was never called for it.
    EXPECT_EQ(trace.size(), 3u);

    EXPECT_EQ(FramesUntilSilent(*pool[0]), 15);
    EXPECT_TRUE(pool[1]->isPlaying());
    // The first player is free again after its 15 frames. Its second clip runs over frames 15 to
    // 30, "half" ends at frame 30 and "long" at frame 60, which gives the 15 and 30 further frames
    // expected below.
    EXPECT_EQ(PlayOnFirstFree(pool, "short"), pool[0]);
    EXPECT_EQ(FramesUntilSilent(*pool[1]), 15);  // 30 frames after it began
    EXPECT_EQ(FramesUntilSilent(*pool[2]), 30);
    EXPECT_FALSE(pool[0]->isPlaying());
}

TEST_F(Players, PlayRestartsAndLoopKeepsPlayingUntilStopped) {
    MakeClip("step", 0.25, 44100);
    AudioPlayer* p = AddPlayer("Hero", "step");
    p->Play();
    Frames(10);
    p->Play();  // from the beginning again
    // Had the second Play been ignored, only 5 of the 15 frames would be left.
    EXPECT_EQ(FramesUntilSilent(*p), 15);

    p->loop = true;
    p->Play();
    // Two seconds, or eight times the length of the clip.
    Frames(120);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());

    p->loop = false;
    p->Play();
    Frames(5);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // More frames than the whole clip lasts, so a stopped player that came back would be noticed.
    Frames(20);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Players, ClipsKeepPlayingThroughAPause) {
    MakeClip("hit", 0.5);
    AudioPlayer* p = AddPlayer("Hero", "hit");
    p->Play();
    // Scaled time stands still from here on, yet the clip still has to end after its usual 30
    // frames: sounds follow unscaled time.
    world.SetTimeScale(0);
    EXPECT_EQ(FramesUntilSilent(*p), 30);
}

TEST_F(Players, TraceWritesEveryStartedClip) {
    MakeClip("sword_swing", 0.1);
    AudioPlayer* p = AddPlayer("Hero", "sword_swing");
    p->Play();
    Frames(10);
    p->Play();
    AddPlayer("Empty")->Play();  // no clip: nothing starts
    // Ten frames of 1/60 s make 0.1667 s, written as 0.167. The clip lasts only 6 frames, so it
    // was over before the second Play.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"0.000 play sword_swing", "0.167 play sword_swing"}));
}

TEST_F(Players, PlayWhenCreatedStartsOnceTheObjectComesAlive) {
    MakeClip("menu", 0.5);
    Object& music = world.CreateStaged("Music", nullptr);
    auto* p = music.AddComponent<AudioPlayer>();
    p->clip = "menu";
    p->loop = true;
    p->group = AudioGroup::Music;
    Object& quiet = world.CreateStaged("Quiet", nullptr);
    auto* q = quiet.AddComponent<AudioPlayer>();
    q->clip = "menu";
    q->playOnAwake = false;
    // Staged objects come alive only here, so the fields set above are in place when the players
    // decide whether to start. The first player leaves playOnAwake at its default, which is to
    // play.
    world.CommitAll({&music, &quiet});
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(q->isPlaying());

    music.SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    music.SetActive(true);
    EXPECT_TRUE(p->isPlaying());

    // A copy of a live object plays as it comes alive too.
    Object* copy = world.Instantiate(music);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<AudioPlayer>()->isPlaying());
    // The three starts are the commit, the reactivation and the copy; the quiet player adds none.
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(Players, PlayedFromAnotherAwakeStartsOnlyOnce) {
    MakeClip("menu", 0.5);
    Object& o = world.CreateStaged("SoundManager", nullptr);
    // Added before the player so that its Awake calls Play first. The player then wakes with
    // playOnAwake still set and must not start the clip a second time.
    o.AddComponent<PlaysAtCreation>();
    o.AddComponent<AudioPlayer>()->clip = "menu";
    world.Commit(o);
    EXPECT_TRUE(o.GetComponent<AudioPlayer>()->isPlaying());
    EXPECT_EQ(trace, (std::vector<std::string>{"0.000 play menu"}));
}

TEST_F(Players, VolumeClampsAndCombinesWithGroupAndMaster) {
    MakeClip("theme", 0.5);
    AudioPlayer* p = AddPlayer("Music", "theme");
    p->SetVolume(1.7f);
    EXPECT_EQ(p->volume, 1.0f);
    p->SetVolume(-0.2f);
    EXPECT_EQ(p->volume, 0.0f);

    p->group = AudioGroup::Music;
    p->SetVolume(0.8f);
    audio->SetMasterVolume(0.5f);
    audio->SetGroupVolume(AudioGroup::Music, 0.5f);
    audio->SetGroupVolume(AudioGroup::Effects, 3.0f);
    EXPECT_EQ(audio->groupVolume(AudioGroup::Effects), 1.0f);
    p->Play();
    // The player's own 0.8 times the group's 0.5 times the master's 0.5 gives 0.2. With the master
    // at 1 it becomes 0.4.
    EXPECT_FLOAT_EQ(audio->backend().Volume(p->voice()), 0.2f);
    audio->SetMasterVolume(1.0f);  // also while playing
    EXPECT_FLOAT_EQ(audio->backend().Volume(p->voice()), 0.4f);
    p->SetMute(true);
    EXPECT_FLOAT_EQ(audio->backend().Volume(p->voice()), 0.0f);
    EXPECT_TRUE(p->isPlaying());
    // Muting only brings the voice's volume to zero; the clip runs on and ends when it would have
    // ended anyway.
    EXPECT_EQ(FramesUntilSilent(*p), 30);
}

TEST_F(Players, VolumeOutOfRangeFromContentIsClampedWithAWarning) {
    Object& o = world.CreateStaged("Loud", nullptr);
    // Written straight to the field, as loaded content would be, so the clamping in SetVolume is
    // bypassed and the range has to be checked when the object comes alive.
    o.AddComponent<AudioPlayer>()->volume = 1.5f;
    world.Commit(o);
    EXPECT_EQ(o.GetComponent<AudioPlayer>()->volume, 1.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("[AudioPlayer] Loud: volume 1.5 is outside 0..1"), std::string::npos)
        << log[0];
}

// Without a device a fade changes nothing: a clip still lasts its length and a stopped or
// replaced clip is over at once, so headless runs keep the same frames and traces.
TEST_F(Players, AFadeChangesNothingWhenSilent) {
    MakeClip("theme", 0.5);
    MakeClip("other", 0.5);
    for (float fade : {0.0f, 0.3f}) {
        SCOPED_TRACE(fade);
        AudioPlayer* p = AddPlayer("BGM", "theme");
        p->playOnAwake = false;
        p->fade = fade;
        p->Play();
        EXPECT_EQ(FramesUntilSilent(*p), 30);
        p->loop = true;
        p->Play();
        Frames(3);
        p->Stop();
        EXPECT_FALSE(p->isPlaying());
        p->Play();
        p->SetClip("other");
        EXPECT_FALSE(p->isPlaying());
        // Removes this round's player at once, so the next fade value starts with a new one.
        world.DestroyNow(&p->gameObject());
    }
    // Three calls of Play in each of two rounds. SetClip ends the old clip but does not start the
    // new one.
    EXPECT_EQ(trace.size(), 6u);
}

TEST_F(Players, FadeOutOfRangeFromContentIsHeldInRangeWithAWarning) {
    struct Case {
        float fade;
        float held;
    } cases[] = {{-1.0f, 0.0f}, {60.0f, 10.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        log.clear();
        Object& o = world.CreateStaged("Slow", nullptr);
        o.AddComponent<AudioPlayer>()->fade = c.fade;
        world.Commit(o);
        EXPECT_EQ(o.GetComponent<AudioPlayer>()->fade, c.held);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("[AudioPlayer] Slow: fade "), std::string::npos) << log[0];
    }
}

TEST_F(Players, MissingClipIsOneErrorAndSilence) {
    Object& stage = world.CreateObject("Stage");
    auto* a = world.CreateObject("Zombie", &stage.transform()).AddComponent<AudioPlayer>();
    a->clip = "ghost";
    AudioPlayer* b = AddPlayer("Hero", "ghost");
    for (int i = 0; i < 3; ++i) {
        a->Play();
        b->Play();
        Frames(1);
    }
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(audio->Clip("ghost"), nullptr);
    // Six calls of Play from two players give one error, which names the first player to ask by
    // its full path, Stage/Zombie.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Stage/Zombie: AudioPlayer.clip \"ghost\": there is no " + File("ghost")),
              std::string::npos)
        << log[0];
    EXPECT_TRUE(trace.empty());

    // Found once the folder holds it.
    MakeClip("ghost", 0.1);
    // The same folder is set again after the file is written; the test does not claim that the new
    // file would be found without this.
    audio->SetClipFolder(folder);
    b->Play();
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(Players, ClipNamesThatAreNotPlainNamesAreRefused) {
    MakeClip("secret", 0.1);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"../secret", "path separators"},
        {"sub/secret", "path separators"},
        {"sub\\secret", "path separators"},
        {"..secret", "\"..\""},
        {"bad\nname", "\"bad\\x0aname\": the name holds a control character"},
    };
    for (const Case& c : cases) {
        log.clear();
        AudioPlayer* p = AddPlayer("Hero", c.name);
        p->Play();
        EXPECT_FALSE(p->isPlaying()) << c.name;
        ASSERT_EQ(log.size(), 1u) << c.name;
        // The reason is checked because a mere "there is no" error for a missing file would also
        // leave the player silent.
        EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
    }
    EXPECT_EQ(audio->Clip(""), nullptr);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Players, DisabledPlayerStopsAndCannotPlay) {
    MakeClip("hit", 0.5);
    AudioPlayer* p = AddPlayer("Hero", "hit");
    p->playOnAwake = false;
    p->Play();
    p->SetEnabled(false);
    EXPECT_FALSE(p->isPlaying());
    // Two attempts while disabled, but a single warning is expected below.
    p->Play();
    p->Play();
    EXPECT_FALSE(p->isPlaying());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("[AudioPlayer] Hero: a disabled player cannot play \"hit\""),
              std::string::npos);
    p->SetEnabled(true);
    EXPECT_FALSE(p->isPlaying());  // not set to play when it comes alive
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    // The starts before disabling and after enabling; the refused calls leave no line.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Players, TemporaryPlayerWorksAndItsVoiceIsFreedWhenDestroyed) {
    MakeClip("bomb", 0.25, 44100);
    // Holds a voice of its own throughout, so the counts below are 2 with the temporary player and
    // 1 without it.
    AddPlayer("Pool0");
    Object& target = world.CreateObject("Zombie");
    Frames(1);
    auto* temp = target.AddComponent<AudioPlayer>();
    temp->SetClip("bomb");
    temp->Play();
    EXPECT_EQ(audio->playerCount(), 2);
    const int voice = temp->voice();
    EXPECT_EQ(FramesUntilSilent(*temp), 15);
    // Destroy takes effect by the end of the next frame, hence the step before the checks.
    // DestroyNow below needs none.
    world.Destroy(temp);
    Frames(1);
    EXPECT_EQ(target.GetComponent<AudioPlayer>(), nullptr);
    EXPECT_EQ(audio->playerCount(), 1);

    // The next one takes the freed voice; destroying its object ends its sound at once.
    auto* again = target.AddComponent<AudioPlayer>();
    EXPECT_EQ(again->voice(), voice);
    again->SetClip("bomb");
    again->Play();
    world.DestroyNow(&target);
    EXPECT_EQ(audio->playerCount(), 1);
    // The player is gone by now, so the backend is asked with the voice number kept from before.
    EXPECT_FALSE(audio->backend().Playing(voice));
    // Still two, not three: the second temporary player reused a voice instead of adding one.
    EXPECT_EQ(audio->voiceCount(), 2);
}

// Uses no fixture, because the fixture would add the very audio system that has to be absent. The
// log capture is therefore set and cleared by hand.
TEST(PlayersWithoutSystem, AreSilentWithOneError) {
    World world;
    std::vector<std::string> log;
    Log::ResetOnce();
    Log::SetCapture([&](LogLevel, std::string_view l) { log.emplace_back(l); });
    auto* a = world.CreateObject("A").AddComponent<AudioPlayer>();
    a->clip = "x";
    a->Play();
    world.CreateObject("B").AddComponent<AudioPlayer>()->Play();
    // Cleared before the checks: the capture refers to the local log, and a failing ASSERT returns
    // from the test at once, which would leave it set after log is gone.
    Log::SetCapture(nullptr);
    EXPECT_FALSE(a->isPlaying());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no audio system"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
