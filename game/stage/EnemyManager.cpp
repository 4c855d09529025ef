#include "game/stage/EnemyManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/cinematics/CinematicManager.h"
#include "game/services/ObjectPath.h"
#include "game/services/Peers.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/GameMain.h"

namespace game {

TV_COMPONENT(EnemyManager) {
    t.Field("EnemyModel", &EnemyManager::EnemyModel);
    t.Field("EnemySponTime", &EnemyManager::EnemySponTime);
    t.Field("currentStep", &EnemyManager::currentStep);
    t.Field("FollwerPlayer", &EnemyManager::FollwerPlayer);
    t.Field("EnemyNumber", &EnemyManager::EnemyNumber);
    t.Method("StartEnemyCreate", &EnemyManager::StartEnemyCreate);
    t.Method("EventStep", &EnemyManager::EventStep);
    t.Method("AddStep", &EnemyManager::AddStep);
}

void EnemyManager::Awake() {
    Instance = this;
}

void EnemyManager::StartEnemyCreate() {
    currentStep = 0;
    EventStep(currentStep);
}

void EnemyManager::EventStep(int32_t step) {
    OnStep.Raise(step);
}

void EnemyManager::AddStep() {
    ++currentStep;
    EventStep(currentStep);
}

bool EnemyManager::IsStepClear() const {
    return enemyCount == 0 && remainEnemy == 0;
}

void EnemyManager::AddRemainEnemyStep(int32_t count) {
    remainEnemy += count;
}

void EnemyManager::CreateEnemy(const tv::TemplateRef& model, const tv::Vec3& position) {
    if (remainEnemy <= 0) return;
    tv::Object* zombie = MakeZombie(model);
    if (!zombie) {
        // Content that cannot make its zombie must not hold the stage for ever: the zombie
        // is counted off as if it had come and gone.
        --remainEnemy;
        AddEnemyCount(0);
        return;
    }
    // In place before the pursuit's first step, which runs at once and measures from where
    // the zombie stands.
    zombie->transform().SetLocalPosition(position);
    if (CharacterFollow* follow = FollowOf(*zombie, model)) {
        follow->Follower = FollwerPlayer;
        follow->StartFollow();
    }
    --remainEnemy;
    AddEnemyCount(1);
}

CharacterFollow* EnemyManager::CreateEnemyModel(const tv::TemplateRef& model) {
    tv::Object* zombie = MakeZombie(model);
    return zombie ? FollowOf(*zombie, model) : nullptr;
}

tv::Object* EnemyManager::MakeZombie(const tv::TemplateRef& model) {
    if (!model) return nullptr;  // the spawner that passed it has said so
    tv::Object* zombie = world().Instantiate(model);
    if (!zombie)
        tv::Log::ErrorOnce("EnemyManager.model:" + model.Name(),
                           "[EnemyManager] cannot make a zombie from " + model.Name());
    return zombie;
}

// A zombie without a pursuit still counts and can still be killed; it only stands.
CharacterFollow* EnemyManager::FollowOf(tv::Object& zombie, const tv::TemplateRef& model) {
    CharacterFollow* follow = zombie.GetComponent<CharacterFollow>();
    if (!follow)
        tv::Log::ErrorOnce(
            "EnemyManager.follow:" + model.Name(),
            "[EnemyManager] " + model.Name() + " has no CharacterFollow on its root");
    return follow;
}

void EnemyManager::CreateEnemyWake() {
    --remainEnemy;
    AddEnemyCount(1);
}

void EnemyManager::AddEnemyCount(int32_t count) {
    enemyCount += count;
    if (enemyCount < 0) {
        // A character that was never counted in, such as one placed without a spawner.
        enemyCount = 0;
        return;
    }
    if (enemyCount != 0 || remainEnemy != 0) return;
    ClearStep();
}

void EnemyManager::ClearStep() {
    if (currentStep == kLastStep) {
        if (CharacterControl* hero =
                FollwerPlayer ? FollwerPlayer->GetComponent<CharacterControl>() : nullptr)
            hero->SaveEnegy();
        else
            tv::Log::ErrorOnce("EnemyManager:FollwerPlayer",
                               "[EnemyManager] " + ObjectPath(gameObject()) +
                                   ": FollwerPlayer has no CharacterControl: the energy is not "
                                   "carried over");
        if (CinematicManager* cinematic =
                Peers::Required(CinematicManager::Instance, "EnemyManager", "CinematicManager",
                                "the stage cannot end"))
            cinematic->StartEnd();
        return;
    }
    if (GameMain* stage = Peers::Required(GameMain::Instance, "EnemyManager", "GameMain",
                                          "the way on is not shown"))
        stage->ShowArrow();
}

}  // namespace game
