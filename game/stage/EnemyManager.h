#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class CharacterFollow;

// The enemy waves of a stage. Steps are numbered from 0; each new step is announced to the
// spawners through OnStep. Two counters decide when a step is clear: zombies announced but
// not yet in play (remainEnemy) and zombies in play and alive (enemyCount). The fifth step's
// clear ends the stage.
class EnemyManager : public tv::Component {
public:
    static inline tv::Ref<EnemyManager> Instance;
    static inline tv::Event<int32_t> OnStep;

    std::vector<tv::TemplateRef> EnemyModel;  // kept for the scenes; the spawners hold theirs
    std::vector<float> EnemySponTime;
    int32_t currentStep = -1;
    tv::Ref<tv::Object> FollwerPlayer;  // the hero: every zombie's target
    std::vector<int32_t> EnemyNumber;

    // The fifth step is the last of every stage.
    static constexpr int32_t kLastStep = 4;

    void Awake() override;

    void StartEnemyCreate();
    void EventStep(int32_t step);
    void AddStep();
    bool IsStepClear() const;
    void AddRemainEnemyStep(int32_t count);
    void CreateEnemy(const tv::TemplateRef& model, const tv::Vec3& position);
    CharacterFollow* CreateEnemyModel(const tv::TemplateRef& model);
    void CreateEnemyWake();
    void AddEnemyCount(int32_t count);

    int32_t RemainEnemy() const { return remainEnemy; }
    int32_t EnemyCount() const { return enemyCount; }

private:
    void ClearStep();
    tv::Object* MakeZombie(const tv::TemplateRef& model);
    static CharacterFollow* FollowOf(tv::Object& zombie, const tv::TemplateRef& model);

    int32_t remainEnemy = 0;
    int32_t enemyCount = 0;
};

}  // namespace game
