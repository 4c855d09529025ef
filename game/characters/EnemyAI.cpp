/*
 * Answers a touch from the hero's attack volume with a push, then lets a delayed routine add the
 * score and destroy the object.
 */
#include "game/characters/EnemyAI.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "game/characters/HitCollider.h"
#include "game/stage/ScoreManager.h"

namespace game {

TV_COMPONENT(EnemyAI) {}

void EnemyAI::OnTriggerEnter(tv::Object& other) {
    tv::Log::Info("[EnemyAI] OnTriggerEnter: {}", other.name());
    if (other.tag() != HitCollider::TagText(HitCollider::TagName::Player)) return;
    // The push runs backwards along the object's own facing, not away from the striker. Without a
    // physics body it is skipped, but the removal still follows.
    if (tv::PhysicsBody* body = GetComponent<tv::PhysicsBody>())
        body->AddForce(-transform().forward() * kKnockBackForce);
    StartRoutine(DestoryDealy());
}

void EnemyAI::OnEnterCollider(tv::Object& collision) {
    tv::Log::Info("[EnemyAI] OnEnterCollider: {}", collision.name());
}

tv::Routine EnemyAI::DestoryDealy() {
    co_await tv::Wait(kRemoveDelay);
    // Without a score manager the object still disappears, unscored.
    if (ScoreManager* score = ScoreManager::Instance.Get()) score->AddScore(kScore);
    // At once: a second strike's routine due in this same frame must not score again.
    world().DestroyNow(&gameObject());
}

}  // namespace game
