/*
 * Tests the audio system against SDL's own drivers: with the dummy device a clip plays and ends in
 * real time, and with no device, or after closing it, players stay silent but keep time by the
 * world's frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "AudioFixture.h"

namespace tv::test {
namespace {

using Mixer = AudioFixture;

TEST_F(Mixer, DummyDeviceOpensPlaysAClipAndSeesItFinish) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MakeClip("blip", 0.1);
    AudioPlayer* p = AddPlayer("Hero", "blip");
    if (!audio->OpenDevice()) GTEST_SKIP() << "the dummy audio driver does not open here";
    EXPECT_TRUE(audio->deviceOpen());
    const AudioClip* clip = audio->Clip("blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 0.1, 1e-4);

    p->SetVolume(0.5f);
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    // The mixer holds volume in steps of 1/128, so the value read back may be off by one step.
    EXPECT_NEAR(audio->backend().Volume(p->voice()), 0.5f, 1.0f / 128);
    const Uint64 start = SDL_GetTicks64();
    // The world is not stepped here, so the device itself must end the clip. The 3 s limit keeps a
    // stuck device from hanging the test.
    while (p->isPlaying() && SDL_GetTicks64() - start < 3000)
        SDL_Delay(5);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_GE(SDL_GetTicks64() - start, 50u);  // it played in real time, not at once

    audio->CloseDevice();
    EXPECT_FALSE(audio->deviceOpen());
    p->Play();  // silent again, and still keeping time
    // 0.1 s at 60 frames a second is 6 frames.
    EXPECT_EQ(FramesUntilSilent(*p), 6);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Mixer, NoDeviceIsOneWarningAndSilentPlay) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    MakeClip("blip", 0.1);
    EXPECT_FALSE(audio->OpenDevice());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio->deviceOpen());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no audio device"), std::string::npos) << log[0];
    AudioPlayer* p = AddPlayer("Hero", "blip");
    p->Play();
    EXPECT_EQ(FramesUntilSilent(*p), 6);
}

}  // namespace
}  // namespace tv::test
