/*
 * Turns a step announced by EnemyManager into zombies. While enabled, the spawner listens to
 * OnStep; on its own step it first adds its count to the waves, then starts one of three routines,
 * which wait and then either create zombies from templates or stir those lying in the scene.
 * EnemyCount is used up on the way, so during creation it tells how many are still to come.
 */
#include "game/stage/SpawnPosition.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/services/ObjectPath.h"
#include "game/stage/EnemyManager.h"

namespace game {

TV_COMPONENT(SpawnPosition) {
    t.Field("EnemyModel", &SpawnPosition::EnemyModel);
    t.Field("EnemySpawnTime", &SpawnPosition::EnemySpawnTime);
    t.Field("EnemyCount", &SpawnPosition::EnemyCount);
    t.Field("Step", &SpawnPosition::Step);
    t.Field("IsWake", &SpawnPosition::IsWake);
    t.Field("IsUnderground", &SpawnPosition::IsUnderground);
}

namespace {

// Looked up again at each use, because a routine resumes after a wait and the manager may be gone
// by then. The error's key holds the spawner's path, so two spawners at different paths report
// separately.
EnemyManager* Waves(const tv::Object& spawner) {
    EnemyManager* waves = EnemyManager::Instance.Get();
    if (!waves) {
        const std::string path = ObjectPath(spawner);
        tv::Log::ErrorOnce("SpawnPosition:EnemyManager:" + path,
                           "[SpawnPosition] " + path + ": Not found EnemyManager");
    }
    return waves;
}

// The key is made of the field and the path, without the reason: two broken EnemyModel entries of
// one spawner give one line, for the first of them.
void ReportField(const tv::Object& spawner, const char* field, const std::string& what) {
    const std::string path = ObjectPath(spawner);
    tv::Log::ErrorOnce("SpawnPosition." + std::string(field) + ":" + path,
                       "[SpawnPosition] " + path + ": " + field + " " + what);
}

}  // namespace

// OnDisable removes the same object and method pair, so the two must be changed together.
void SpawnPosition::OnEnable() {
    EnemyManager::OnStep.Add(this, &SpawnPosition::EnemyManager_OnStep);
}

void SpawnPosition::OnDisable() {
    EnemyManager::OnStep.Remove(this, &SpawnPosition::EnemyManager_OnStep);
}

void SpawnPosition::EnemyManager_OnStep(int32_t step) {
    if (step != Step) return;
    tv::Log::Warning(">>> EnemyManager_OnStep - name: " + gameObject().name());
    EnemyManager* waves = Waves(gameObject());
    if (!waves) return;
    // The whole count is announced before the routine's delay starts, so the waves know of these
    // zombies while none has appeared yet.
    waves->AddRemainEnemyStep(EnemyCount);
    // IsWake is tested first and wins when both flags are set.
    if (IsWake)
        StartRoutine(CreateEnemyWake());
    else if (IsUnderground)
        StartRoutine(CreateEnemyUnderground());
    else
        StartRoutine(CreateEnemy());
}

tv::Routine SpawnPosition::CreateEnemy() {
    // Without a count the spawner would go on for ever and take the zombies other spawners
    // announced; it brings nobody instead.
    if (EnemyCount <= 0) {
        ReportField(gameObject(), "EnemyCount", "must be at least 1 for a creating spawner");
        co_return;
    }
    while (true) {
        // The wait is inside the loop, so the first zombie is delayed too: a count of 3 and a time
        // of 2 bring zombies after about 2, 4 and 6 seconds.
        co_await tv::Wait(EnemySpawnTime);
        EnemyManager* waves = Waves(gameObject());
        if (!waves) co_return;
        // An unset template still goes to the waves, which count its zombie off.
        tv::TemplateRef model;
        // A template is drawn anew for each zombie, so one can come up repeatedly and the list
        // need not be as long as EnemyCount. An empty list leaves the model unset.
        if (!EnemyModel.empty())
            model = EnemyModel[static_cast<size_t>(
                world().random().Range(0, static_cast<int>(EnemyModel.size())))];
        if (!model) ReportField(gameObject(), "EnemyModel", "is empty or has an unset entry");
        waves->CreateEnemy(model, transform().localPosition());
        // The test for zero relies on the check at the top: a count that started at 0 would step
        // to -1 and miss it.
        if (--EnemyCount == 0) co_return;
    }
}

tv::Routine SpawnPosition::CreateEnemyWake() {
    co_await tv::Wait(EnemySpawnTime);
    BringLyingZombies(false);
}

tv::Routine SpawnPosition::CreateEnemyUnderground() {
    co_await tv::Wait(EnemySpawnTime);
    BringLyingZombies(true);
}

void SpawnPosition::BringLyingZombies(bool underground) {
    // A mismatch is reported but does not stop the spawner. With EnemyCount 3 and two entries,
    // three zombies were announced and two are brought, so one stays outstanding.
    if (EnemyCount != static_cast<int32_t>(EnemyModel.size()))
        ReportField(gameObject(), "EnemyCount",
                    "differs from the number of EnemyModel entries: the step cannot clear");
    EnemyManager* waves = Waves(gameObject());
    if (!waves) return;
    for (const tv::TemplateRef& entry : EnemyModel) {
        waves->CreateEnemyWake();
        CharacterControl* zombie =
            entry.object ? entry.object->GetComponent<CharacterControl>() : nullptr;
        if (!zombie) {
            // Nothing will ever die for this entry: it is counted off again, so that a broken
            // entry does not hold the stage.
            ReportField(gameObject(), "EnemyModel",
                        "entry " + entry.Name() + " is not a zombie lying in the scene");
            waves->AddEnemyCount(-1);
        } else if (underground)
            zombie->UndergroundZombie();
        else
            zombie->WakeZombie();
        // Broken entries use up the count too, so it ends at 0 when it matched the list.
        --EnemyCount;
    }
}

}  // namespace game
