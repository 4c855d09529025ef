// The hero's three special skills, and the end routines they share with the zombies'
// attacks. A skill stands beside the chains: it only blocks a second press of itself, and
// only its own end routine ends it.
#include "engine/core/Log.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterEffect.h"
#include "game/characters/HitCollider.h"

namespace game {

namespace {

// The window opens with the big effect, on the skill's own volume and with its own power.
struct SkillRow {
    bool CharacterControl::*busy;
    MotionType motion;
    float open;
    float close;
};

constexpr SkillRow kSkills[] = {
    {&CharacterControl::buttonAction2, MotionType::Action2, 1.2f, 1.5f},
    {&CharacterControl::buttonAction3, MotionType::Action3, 1.2f, 1.5f},
    // The third skill shares the second's motion type.
    {&CharacterControl::buttonAction4, MotionType::Action3, 1.05f, 1.4f},
};

constexpr float kSkillSeconds = 1.5f;

}  // namespace

void CharacterControl::ClickAction2() {
    StartSpecialSkill(1);
}

void CharacterControl::ClickAction3() {
    StartSpecialSkill(2);
}

void CharacterControl::ClickAction4() {
    StartSpecialSkill(3);
}

void CharacterControl::StartSpecialSkill(int32_t number) {
    StopFootStep();
    const SkillRow& row = kSkills[number - 1];
    // A dead hero takes no press, like the chains.
    if (IsDie() || this->*row.busy) return;
    this->*row.busy = true;
    SetAnimInt("attack_special", number);
    SetMotion(row.motion);

    HitCollider* box = HitCollierControl.Get();
    if (!box)
        tv::Log::ErrorOnce("CharacterControl:hitbox",
                           "[CharacterControl] HitCollierControl is null");
    switch (number) {
        case 1:
            StartRoutine(EndAction2(kSkillSeconds));
            if (box) box->HitAction1(row.open, row.close, kOwnPower);
            break;
        case 2:
            StartRoutine(EndAction3(kSkillSeconds));
            if (box) box->HitAction2(row.open, row.close, kOwnPower);
            break;
        default:
            StartRoutine(EndAction4());
            if (box) box->HitAction3(row.open, row.close, kOwnPower);
            break;
    }
    StartRoutine(EffectSpecialAttack(row.open, number));
}

tv::Routine CharacterControl::EndAction2(float delay) {
    co_await tv::Wait(delay);
    SetMotion(MotionType::Idle);
    buttonAction2 = false;
    SetAnimInt("attack_special", 0);
    SetAnimBool("run", false);
}

tv::Routine CharacterControl::EndAction3(float delay) {
    co_await tv::Wait(delay);
    SetMotion(MotionType::Idle);
    buttonAction3 = false;
    SetAnimInt("attack_special", 0);
    SetAnimBool("run", false);
}

tv::Routine CharacterControl::EndAction4() {
    co_await tv::Wait(kEndAction4Seconds);
    SetMotion(MotionType::Idle);
    buttonAction4 = false;
    SetAnimInt("attack_special", 0);
}

// The third skill's end with a delay of its own; nothing starts this form yet.
tv::Routine CharacterControl::EndAction4(float delay) {
    co_await tv::Wait(delay);
    SetMotion(MotionType::Idle);
    buttonAction4 = false;
    SetAnimInt("attack_special", 0);
    SetAnimBool("run", false);
}

tv::Routine CharacterControl::EffectSpecialAttack(float delay, int32_t number) {
    co_await tv::Wait(delay);
    CharacterEffect* effect = GetCharacterEffect.Get();
    if (!effect) {
        tv::Log::ErrorOnce("CharacterControl:effect",
                           "[CharacterControl] GetCharacterEffect is null");
        co_return;
    }
    switch (number) {
        case 1:
            effect->CreateSpecial1();
            break;
        case 2:
            effect->CreateSpecial2();
            break;
        case 3:
            effect->CreateSpecial3();
            break;
        default:
            break;
    }
}

}  // namespace game
