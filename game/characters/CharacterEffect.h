#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "game/services/SoundType.h"

namespace tv {
class Object;
}

namespace game {

class CharacterControl;

// Spawns a fighter's visual effects from templates, placed by the fighter's position and
// facing, with their sounds; the timed ones are removed after a fixed lifetime. Heights are
// absolute: the effects are made for a street at ground level 0.
class CharacterEffect : public tv::Component {
public:
    std::vector<tv::TemplateRef> NormalAttack;  // one trail per sword hit, from 0
    tv::TemplateRef Special1;
    tv::TemplateRef Special2;
    tv::TemplateRef Special3;
    tv::TemplateRef Hit;
    tv::TemplateRef Bomb;
    std::vector<tv::TemplateRef> Sp1Attack;
    std::vector<tv::TemplateRef> Sp2Attack;
    tv::TemplateRef PotionHealth;
    tv::Ref<CharacterControl> GetCharacterControl;  // facing, and whether this is the hero
    bool IsZombie = true;                           // false: hits spill no blood
    std::vector<tv::TemplateRef> Blood;

    static constexpr float kSpecialLifetime = 10.0f;
    static constexpr float kHitLifetime = 3.0f;
    static constexpr float kBombLifetime = 10.0f;
    static constexpr float kPotionLifetime = 3.0f;
    static constexpr int kSpecial2Swings = 10;
    static constexpr float kSpecial2SwingGap = 0.05f;

    void CreateNormalAttack(int32_t number);
    void CreateSp1Attack(int32_t number);
    void CreateSp2Attack(int32_t number);
    void CreateSpecial1();
    void CreateSpecial2();
    void CreateSpecial3();
    void CreateHit();
    void CreateBomb();
    void CreatePotionHealth();

    tv::Routine DestroyEffect(tv::Ref<tv::Object> effect, float delay);
    tv::Routine SoundSpecial2();

private:
    // The owner, or null after logging once that the link is missing.
    const CharacterControl* Owner();
    bool FacingRight();
    // A trail of a chain: placed at (x + ahead when facing right, x - ahead facing left),
    // turned half a turn when facing left.
    void SpawnTrail(const std::vector<tv::TemplateRef>& list, int32_t number, float ahead,
                    float height);
    // A new effect at this world position, unit scale, in the template's rotation.
    tv::Object* Spawn(const tv::TemplateRef& effect, const tv::Vec3& position);
    void SpawnTimed(const tv::TemplateRef& effect, const tv::Vec3& position, float lifetime);
    tv::Vec3 Own() const;
    void Play(SoundType type);
};

}  // namespace game
