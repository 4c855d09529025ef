// What a hit does to a character, and what its death leaves behind.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterEffect.h"
#include "game/characters/HitCollider.h"
#include "game/characters/PlayerUI.h"
#include "game/stage/ComboCounter.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"
#include "game/stage/ScoreManager.h"

namespace game {

namespace {

SoundType RandomZombieHit(tv::World& world) {
    return world.random().Range(0, 2) == 0 ? SoundType::ZombieHit1 : SoundType::ZombieHit2;
}

}  // namespace

// Shows the blow only; no health is changed here. The effect and the bar may each be missing and
// are then skipped, but DamageDone is started on both paths.
void CharacterControl::AnimationDamage() {
    CharacterEffect* effect = GetCharacterEffect.Get();
    PlayerUI* bar = EnegyUI.Get();
    if (!IsPlayer && zombieType == ZombieType::Tank) {
        // A tank takes the blow without flinching: it keeps walking or attacking.
        if (effect) effect->CreateHit();
        PlayGameSound(RandomZombieHit(world()));
        PlayGameSound(SoundType::SlashHit);
        if (bar) bar->Show(true);
    } else {
        // While the motion is Damage, SteerByJoystick returns no direction, so a hero with the
        // stick held does not run through his flinch.
        SetMotion(MotionType::Damage);
        SetAnimBool("damage", true);
        if (effect) effect->CreateHit();
        if (characterType == CharacterType::Player) {
            PlayGameSound(SoundType::TorvaneHit);
        } else if (characterType == CharacterType::Jombie) {
            PlayGameSound(RandomZombieHit(world()));
            PlayGameSound(SoundType::SlashHit);
        }
        if (!IsPlayer && bar) bar->Show(true);
    }
    StartRoutine(DamageDone());
}

// The hero's branch returns without touching the bar, because AnimationDamage shows it for zombies
// only.
tv::Routine CharacterControl::DamageDone() {
    if (IsPlayer) {
        co_await tv::Wait(kHeroFlinchSeconds);
        AnimationIdle();
        co_return;
    }
    co_await tv::Wait(kZombieFlinchSeconds);
    if (PlayerUI* bar = EnegyUI.Get()) bar->Show(false);
    // A tank never entered the Damage motion, so sending it to idle here would cut off its walk or
    // attack.
    if (zombieType != ZombieType::Tank) AnimationIdle();
}

// A dead hero stops after the game over call: he is neither sunk nor destroyed. A zombie goes on
// to the end, where its object is destroyed.
tv::Routine CharacterControl::EndDie() {
    if (HitCollider* hit = HitCollierControl.Get()) hit->SetDie();
    if (IsPlayer) {
        if (GameMain* stage = GameMain::Instance.Get())
            stage->ShowGameOver();
        else
            tv::Log::Error("[CharacterControl] the hero died without a GameMain: no game over");
        co_return;
    }

    // The count and the score come before the waits, so neither depends on how long the body
    // stays.
    if (EnemyManager* waves = EnemyManager::Instance.Get()) waves->AddEnemyCount(-1);
    UpdateScore();
    if (auto* tweens = world().GetSystem<tv::TweenSystem>()) {
        // Only y changes, so the body goes straight down from where it died.
        tv::Vec3 sunk = transform().position();
        sunk.y = kSinkHeight;
        tweens->MoveTo(gameObject(), sunk, kSinkSeconds, tv::Ease::Linear);
    }
    if (IsInfected) {
        co_await tv::Wait(kBlastDelay);
        if (HitCollider* hit = HitCollierControl.Get())
            hit->HitAction3(kBlastOpen, kBlastClose, kOwnPower);
        if (CharacterEffect* effect = GetCharacterEffect.Get()) effect->CreateBomb();
        co_await tv::Wait(kAfterBlastDelay);
    } else {
        co_await tv::Wait(kRemoveDelay);
    }
    // The potion takes its place from this zombie's transform, so it must be made before the
    // Destroy.
    CreatePotionHealth();
    world().Destroy(&gameObject());
}

void CharacterControl::CreatePotionHealth() {
    const int roll = world().random().Range(0, 100);
    tv::Log::Warning(">>> CreatePotionHealth: {}", roll);
    const GameMain* stage = GameMain::Instance.Get();
    // With a limit of 30, a roll of 29 drops a potion and a roll of 30 does not. Without a
    // GameMain there is no limit to ask for and nothing drops.
    if (!stage || roll >= PotionDropLimit(stage->Stage)) return;
    if (!PotionHealth) return;
    tv::Object* potion = world().Instantiate(PotionHealth);
    if (!potion) return;
    const tv::Vec3 here = transform().position();
    // The sink tween has been moving the zombie's y, so only x and z are taken from it.
    potion->transform().SetPosition({here.x, kPotionHeight, here.z});
}

void CharacterControl::UpdateScore() {
    // Skips score and combo alike; the wave count was already lowered in EndDie.
    if (IsNotScore) return;
    if (ScoreManager* score = ScoreManager::Instance.Get())
        score->AddScore(ScorePoints(zombieType));
    if (ComboCounter* combo = ComboCounter::Instance.Get()) combo->AddKill(ScorePoints(zombieType));
}

}  // namespace game
