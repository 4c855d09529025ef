#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"

namespace game {

// A spawn point of one step. When its step is announced it adds its zombies to the wave and
// brings them in after its delay: made from templates one by one at the spawner, or woken,
// or raised from underground out of the zombies already lying in the scene.
class SpawnPosition : public tv::Component {
public:
    // Creating spawner: templates, one drawn per zombie. Waking or underground spawner: the
    // zombies lying in the scene.
    std::vector<tv::TemplateRef> EnemyModel;
    float EnemySpawnTime = 0;
    int32_t EnemyCount = 0;
    int32_t Step = 0;
    bool IsWake = false;
    bool IsUnderground = false;

    void OnEnable() override;
    void OnDisable() override;

    void EnemyManager_OnStep(int32_t step);

    tv::Routine CreateEnemy();
    tv::Routine CreateEnemyWake();
    tv::Routine CreateEnemyUnderground();

private:
    // Counts each lying zombie into play and wakes it, or makes it rise.
    void BringLyingZombies(bool underground);
};

}  // namespace game
