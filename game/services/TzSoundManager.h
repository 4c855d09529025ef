#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/BGMType.h"
#include "game/services/SoundType.h"

namespace game {

// Every sound effect and the background music. Lives on the boot scene's object and is kept
// across scene loads, so the rest of the game asks for sounds by identifier only. Effects
// take the first free player of a small pool and never cut each other off: the pool size is
// how many effects can sound at once.
class TzSoundManager : public tv::Component {
public:
    static inline tv::Ref<TzSoundManager> Instance;

    // Clip names, indexed by the SoundType value.
    std::vector<std::string> audioClipSound;
    // The effect pool, searched in this order.
    std::vector<tv::Ref<tv::AudioPlayer>> audioSource;
    // Whether the music loops, and how loud it is, are settings of this player.
    tv::Ref<tv::AudioPlayer> audioSourceBGM;
    // Clip names, indexed by the BGMType value.
    std::vector<std::string> audioClipBGM;

    void Awake() override;

    void PlaySound(SoundType type);
    // The clip plays on a player added to `target` for that one sound and removed once the
    // clip has ended; the clean-up runs on the sound manager, which outlives every scene.
    void PlaySound(SoundType type, tv::Object* target);
    void PlaySound(const std::string& sound, tv::Object* target);
    void PlaySoundResouce(const std::string& name, tv::Object* target);
    tv::Routine DestroySoundAuto(tv::Ref<tv::AudioPlayer> sound);

    void SetBGM(BGMType type);
    void StopBGM();
    // StopBGM that also forgets the piece, so the next SetBGM starts whatever it names. The
    // cut-scenes after a stage stop its music, and the stage after them may draw the same piece.
    void StopBGMAndForget();

private:
    bool InRange(SoundType type) const;
    tv::AudioPlayer* FreePoolPlayer() const;

    BGMType selectType = BGMType::Init;
};

}  // namespace game
