// The zombies' three attacks, asked for by their pursuit, and the three ways a zombie enters
// a step before its pursuit starts: dropping from above, waking, rising from underground.
// While it enters the hit boxes ignore the hero's blows on it.
#include "engine/core/Log.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsBody.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitCollider.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/EnemyManager.h"

namespace game {

namespace {

constexpr const char* kGroundName = "City Terrain";

// Attacks 1 and 2: one busy flag, a swing on their own volume.
constexpr float kSwingOpen = 0.4f;
constexpr float kSwingClose = 0.75f;
constexpr float kSwingSeconds = 1.0f;
constexpr int32_t kAttack1Power = 10;
constexpr int32_t kAttack2Power = 15;

// Attack 3: a wind-up, then a leap the animation carries forward.
constexpr float kWindUpSeconds = 1.0f;
constexpr float kLeapOpen = 0.1f;
constexpr float kLeapClose = 1.9f;
constexpr int32_t kLeapPower = 20;
constexpr float kLeapSeconds = 1.5f;

// Entrances.
constexpr float kLieAfterLanding = 1.0f;
constexpr float kGetUpSeconds = 4.0f;
constexpr float kWakeSeconds = 4.0f;
constexpr float kRiseSeconds = 3.29f;
constexpr float kAfterRise = 0.5f;

}  // namespace

// ---- Attacks ----

void CharacterControl::ClickActionJombie() {
    StartZombieAttack(1);
}

void CharacterControl::ClickActionJombie2() {
    StartZombieAttack(2);
}

// A dead zombie sinks; it strikes no more, whoever asks.
void CharacterControl::StartZombieAttack(int32_t number) {
    if (IsDie() || buttonAction2) return;
    buttonAction2 = true;
    SetAnimInt("attack_special", number);
    // Attack 2's motion type is one the hero's blows do not reach.
    SetMotion(number == 1 ? MotionType::Action2 : MotionType::Action3);
    StartRoutine(EndAction2(kSwingSeconds));
    HitCollider* box = HitBoxOf(HitCollierControl);
    if (!box) return;
    if (number == 1)
        box->HitAction1(kSwingOpen, kSwingClose, kAttack1Power);
    else
        box->HitAction2(kSwingOpen, kSwingClose, kAttack2Power);
}

void CharacterControl::ClickActionJombie3() {
    if (IsDie() || buttonAction3) return;
    buttonAction3 = true;
    StartRoutine(WaitActionJiombie3());
}

tv::Routine CharacterControl::WaitActionJiombie3() {
    // Immune from the wind-up on.
    SetMotion(MotionType::Action4);
    co_await tv::Wait(kWindUpSeconds);
    // Nothing here switches root motion off again; the flinch's AnimationIdle does.
    SetRootMotion(true);
    SetAnimInt("attack_special", 3);
    StartRoutine(EndAction3(kLeapSeconds));
    // The window stays open 0.4 s past the end of the attack: the landing still hurts.
    if (HitCollider* box = HitBoxOf(HitCollierControl))
        box->HitAction2(kLeapOpen, kLeapClose, kLeapPower);
}

// ---- Drop entrance ----

void CharacterControl::OnCollisionEnter(tv::Object& other) {
    // Only the stage ground ends the fall: scenery met on the way down does not.
    if (!IsDrop || other.name() != kGroundName) return;
    IsDrop = false;
    landingHeight = transform().position().y;
    SetAnimBool("drop_down", true);
    StartRoutine(WaitDownWake());
}

tv::Routine CharacterControl::WaitDownWake() {
    tv::Log::Info(">>> WaitDownWake");
    co_await tv::Wait(kLieAfterLanding);
    SetAnimBool("drop", false);
    SetAnimBool("drop_down", false);
    SetAnimBool("down_wake", true);
    StartRoutine(FindTorvane());
}

tv::Routine CharacterControl::FindTorvane() {
    co_await tv::Wait(kGetUpSeconds);
    // From now on only the pursuit moves the zombie, by its transform.
    if (tv::BoxVolume* box = boxCollider.Get()) box->SetEnabled(false);
    if (auto* body = GetComponent<tv::PhysicsBody>()) {
        body->useGravity = false;
        // A body with no shape left would otherwise keep whatever drift it had on landing.
        body->SetVelocity({0, 0, 0});
    }
    // Without gravity nothing would ever bring it down again: it gets up on the ground.
    tv::Vec3 at = transform().position();
    at.y = landingHeight;
    transform().SetPosition(at);
    SetAnimBool("down_wake", false);
    // The waves set the pursuit's target when they made this zombie.
    if (CharacterFollow* follow = characterFollow.Get()) follow->StartFollow();
}

// ---- Wake entrance ----

void CharacterControl::WakeZombie() {
    tv::Log::Warning(">>> WakeZombie");
    SetAnimBool("wake_wait", false);
    StartRoutine(WakeDone());
}

tv::Routine CharacterControl::WakeDone() {
    co_await tv::Wait(kWakeSeconds);
    tv::Log::Warning(">>> WakeDone");
    IsWake = false;
    FollowWaveHero();
}

// ---- Underground entrance ----

void CharacterControl::UndergroundZombie() {
    tv::Log::Warning(">>> UndergroundZombie");
    // The rising animation, frozen on its first pose since before the first frame, plays.
    SetAnimSpeed(1);
    StartRoutine(UndergroundDone());
}

tv::Routine CharacterControl::UndergroundDone() {
    co_await tv::Wait(kRiseSeconds);
    tv::Log::Warning(">>> UndergroundDone");
    SetAnimBool("underground", false);
    IsUnderGround = false;
    co_await tv::Wait(kAfterRise);
    FollowWaveHero();
}

void CharacterControl::FollowWaveHero() {
    CharacterFollow* follow = characterFollow.Get();
    if (!follow) return;  // reported when the zombie was enabled
    EnemyManager* waves = EnemyManager::Instance.Get();
    if (!waves) {
        tv::Log::Error(
            "[CharacterControl] EnemyManager is not found: the zombie has no one to follow");
        return;
    }
    follow->Follower = waves->FollwerPlayer;
    follow->StartFollow();
}

}  // namespace game
