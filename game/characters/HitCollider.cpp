/*
 * Runs both sides of a blow. For attacks, the HitAction methods pick a volume and OpenWindow
 * starts a routine that switches it on and later off. For defence, OnTriggerEnter filters contacts
 * by the two objects' tags, and TakeHit takes the power in the attacker's AttackInfo from the
 * struck character. IsDie stops only the defending side: windows do not look at it, so a dead
 * fighter's attack volumes can still open.
 */
#include "game/characters/HitCollider.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxVolume.h"
#include "game/characters/AttackInfo.h"
#include "game/characters/CharacterControl.h"

namespace game {

// IsDie and the found body volume are the code's own: a copy of a live fighter starts alive.
TV_COMPONENT(HitCollider) {
    t.Field("Control", &HitCollider::Control);
    t.Field("ActionNormal", &HitCollider::ActionNormal);
    t.Field("ActionNormalBig", &HitCollider::ActionNormalBig);
    t.Field("Action1", &HitCollider::Action1);
    t.Field("Action2", &HitCollider::Action2);
    t.Field("Action3", &HitCollider::Action3);
    t.Field("Action4", &HitCollider::Action4);
    t.Method("SetDie", &HitCollider::SetDie);
}

std::string_view HitCollider::TagText(TagName tag) {
    switch (tag) {
        case TagName::Player:
            return "Player";
        case TagName::Enemy:
            return "Enemy";
        case TagName::PlayerBody:
            return "PlayerBody";
        case TagName::EnemyBody:
            return "EnemyBody";
    }
    // Reached only by a value outside the enumerators; the empty text keeps the function defined
    // for it.
    return {};
}

void HitCollider::Awake() {
    IsDie = false;
    GetBoxCollider = GetComponent<tv::BoxVolume>();
    // Only logged: the component goes on without a body volume, and SetDie tests for it again.
    if (!GetBoxCollider) {
        tv::Log::Error("[HitCollider] Awake - GetBoxCollider is null");
        return;
    }
}

// ---- Hit windows ----

void HitCollider::HitActionNormal(float startTime, float hideTime, int32_t power) {
    OpenWindow(ActionNormal, "ActionNormal", startTime, hideTime, power);
}

void HitCollider::HitActionNormalBig(float startTime, float hideTime, int32_t power) {
    OpenWindow(ActionNormalBig, "ActionNormalBig", startTime, hideTime, power);
}

void HitCollider::HitAction1(float startTime, float hideTime, int32_t power) {
    OpenWindow(Action1, "Action1", startTime, hideTime, power);
}

void HitCollider::HitAction2(float startTime, float hideTime, int32_t power) {
    OpenWindow(Action2, "Action2", startTime, hideTime, power);
}

void HitCollider::HitAction3(float startTime, float hideTime, int32_t power) {
    OpenWindow(Action3, "Action3", startTime, hideTime, power);
}

void HitCollider::HitAction4(float startTime, float hideTime, int32_t power) {
    OpenWindow(Action4, "Action4", startTime, hideTime, power);
}

void HitCollider::OpenWindow(const tv::Ref<tv::Object>& volume, std::string_view field,
                             float startTime, float hideTime, int32_t power) {
    if (!volume) {
        // A fighter carries only the volumes its own attacks open; content that asks for
        // another one is told once and the attack goes on without a hit.
        const std::string where = gameObject().name() + "." + std::string(field);
        tv::Log::ErrorOnce("HitCollider:" + where,
                           "[HitCollider] " + where + " is not set: the hit window is skipped");
        return;
    }
    StartRoutine(UpdateHitAction(volume, startTime, hideTime, power));
}

// The volume is taken as a Ref by value, so the routine keeps its own copy across the waits. It is
// looked up again after each wait because the object may have been destroyed meanwhile.
tv::Routine HitCollider::UpdateHitAction(tv::Ref<tv::Object> volume, float startTime,
                                         float hideTime, int32_t power) {
    co_await tv::Wait(startTime);
    if (tv::Object* v = volume.Get()) {
        v->SetActive(true);
        if (power != kKeepPower) {
            // The stamp is not undone when the window closes, so a later window with kKeepPower
            // hits with the last power written.
            if (auto* info = v->GetComponent<AttackInfo>()) info->Power = power;
        }
    }
    // The closing time counts from the call, not from the opening.
    co_await tv::Wait(hideTime - startTime);
    if (tv::Object* v = volume.Get()) v->SetActive(false);
}

// ---- Contacts ----

void HitCollider::OnTriggerEnter(tv::Object& other) {
    const std::string& own = gameObject().tag();
    tv::Log::Info("[HitCollider] this.transform.tag: {}", own);
    tv::Log::Info("[HitCollider] other.transform.tag: {}", other.tag());
    if (IsDie) {
        tv::Log::Info("[HitCollider] isDie is true");
        return;
    }
    // Only a body touched by the other side's attack counts: PlayerBody by Enemy, or EnemyBody by
    // Player. Contacts between two bodies, or within one side, fall through. Just the second case
    // has immunity, so the hero's body has none here.
    if (own == TagText(TagName::PlayerBody) && other.tag() == TagText(TagName::Enemy)) {
        TakeHit(other);
    } else if (own == TagText(TagName::EnemyBody) && other.tag() == TagText(TagName::Player)) {
        const CharacterControl* owner = Control.Get();
        // A missing owner passes on to TakeHit, which reports the broken link.
        if (owner && ImmuneToHero(*owner)) return;
        TakeHit(other);
    }
}

bool HitCollider::ImmuneToHero(const CharacterControl& owner) const {
    // Mid-leap in its second or third attack, or still entering the street.
    const MotionType m = owner.motionType;
    if (m == MotionType::Action3 || m == MotionType::Action4) return true;
    return owner.IsWake || owner.IsDrop || owner.IsUnderGround;
}

// An attacker without AttackInfo carries no power, so the contact is dropped before the owner is
// even looked up.
void HitCollider::TakeHit(tv::Object& attacker) {
    const auto* info = attacker.GetComponent<AttackInfo>();
    if (!info) return;
    CharacterControl* owner = Control.Get();
    if (!owner) {
        const std::string where = gameObject().name() + ".Control";
        tv::Log::ErrorOnce("HitCollider:" + where,
                           "[HitCollider] " + where + " is not set: the hit is lost");
        return;
    }
    owner->AnimationDamage();
    // Damage is passed as a negative change: a Power of 20 adds -20.
    owner->AddEnegy(-info->Power, false);
}

void HitCollider::SetDie() {
    // The flag works by itself when no body volume was found, and also covers a contact still
    // delivered after the volume is switched off.
    IsDie = true;
    if (tv::BoxVolume* box = GetBoxCollider.Get()) box->SetEnabled(false);
}

}  // namespace game
