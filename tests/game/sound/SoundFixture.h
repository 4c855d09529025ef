#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/AudioPlayer.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"
#include "game/services/TzSoundManager.h"
#include "tests/support/GameWorld.h"

namespace game::test {

// Clip lengths; each is a whole number of frames, so a clip ends on a known frame.
inline constexpr double kEffectSeconds = 0.5;
inline constexpr double kMusicSeconds = 2.0;
inline constexpr double kGrowlSeconds = 1.0;

// A world like the runner's over the sound fixture content, with a clip for every effect
// and music identifier (named after it) and a "Growl", written fresh for each test. Log
// lines keep their level letter ("E [TzSoundManager] ...").
class SoundFixture : public ::testing::Test, public gametest::GameWorld {
protected:
    SoundFixture() : GameWorld(WorldOptions()) {}

    TzSoundManager& Manager() { return *TzSoundManager::Instance; }
    tv::AudioPlayer& Pool(size_t i) { return *Manager().audioSource.at(i); }
    tv::AudioPlayer& Music() { return *Manager().audioSourceBGM; }
    tv::Object& Object(std::string_view name) {
        tv::Object* o = world.Find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

private:
    static Options WorldOptions() {
        Options o;
        o.folder = "sound";
        o.clips = ClipsFor<SoundType>(kEffectSeconds);
        for (const tv::EnumValue& e : tv::TypeOf<BGMType>().enumValues)
            if (e.value >= 0) o.clips.push_back({e.name, kMusicSeconds});
        o.clips.push_back({"Growl", kGrowlSeconds});
        return o;
    }
};

}  // namespace game::test
