#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {
class BoxVolume;
class Object;
}  // namespace tv

namespace game {

class CharacterControl;

// Sits on a fighter's body volume. It opens the fighter's attack volumes on the timetable the
// attack code asks for, and turns the other side's attack volumes touching the body into
// damage on its own character.
class HitCollider : public tv::Component {
public:
    // The tags the contact rules know, by their names.
    enum class TagName : int32_t { Player = 0, Enemy = 1, PlayerBody = 2, EnemyBody = 3 };
    static std::string_view TagText(TagName tag);

    // A window's power that keeps the one the volume already carries.
    static constexpr int32_t kKeepPower = -1;

    tv::Ref<CharacterControl> Control;
    tv::Ref<tv::Object> ActionNormal;       // sword hits, kicks and light chain hits
    tv::Ref<tv::Object> ActionNormalBig;    // heavy chain hits
    tv::Ref<tv::Object> Action1;            // special 1; a zombie's first attack
    tv::Ref<tv::Object> Action2;            // special 2; a zombie's second and third attacks
    tv::Ref<tv::Object> Action3;            // special 3; an infected zombie's death blast
    tv::Ref<tv::Object> Action4;            // spare: nothing opens it yet
    tv::Ref<tv::BoxVolume> GetBoxCollider;  // the body volume on this object, found at creation
    bool IsDie = false;                     // once set, every contact is ignored

    void Awake() override;
    void OnTriggerEnter(tv::Object& other) override;

    // Each opens one window on the volume of its name: open at startTime, close at hideTime,
    // both counted in game seconds from the call. A power other than kKeepPower is stamped
    // on the volume when it opens.
    void HitActionNormal(float startTime, float hideTime, int32_t power);
    void HitActionNormalBig(float startTime, float hideTime, int32_t power);
    void HitAction1(float startTime, float hideTime, int32_t power);
    void HitAction2(float startTime, float hideTime, int32_t power);
    void HitAction3(float startTime, float hideTime, int32_t power);
    void HitAction4(float startTime, float hideTime, int32_t power);

    // One window on any volume; windows on one volume know nothing of each other.
    tv::Routine UpdateHitAction(tv::Ref<tv::Object> volume, float startTime, float hideTime,
                                int32_t power);

    // The owner died: ignore every contact from now on and switch the body volume off.
    void SetDie();

private:
    void OpenWindow(const tv::Ref<tv::Object>& volume, std::string_view field, float startTime,
                    float hideTime, int32_t power);
    // The owner's motion or entrance keeps the hero's blows off it.
    bool ImmuneToHero(const CharacterControl& owner) const;
    void TakeHit(tv::Object& attacker);
};

}  // namespace game
