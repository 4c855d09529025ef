#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// A simple target: struck by the hero's attack it is knocked back, scores a point and
// disappears two seconds later.
class EnemyAI : public tv::Component {
public:
    static constexpr float kKnockBackForce = 50.0f;
    static constexpr float kRemoveDelay = 2.0f;
    static constexpr int kScore = 1;

    void OnTriggerEnter(tv::Object& other) override;
    void OnEnterCollider(tv::Object& collision);
    tv::Routine DestoryDealy();
};

}  // namespace game
