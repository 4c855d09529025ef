#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {
class Transform;
}

namespace game {

// The stage camera follows the hero along x only, with a dead zone: inside the window of x
// offsets [StepMinX, StepMaxX] the hero moves freely; beyond it he drags the camera along.
class CameraFollow : public tv::Component {
public:
    tv::Ref<tv::Object> Follower;            // the hero
    tv::Ref<tv::Transform> targetTransform;  // the camera's transform
    float StepMinX = -1;
    float StepMaxX = 1;

    void Start() override;

    tv::Routine FollowCamera();

private:
    void Track();
};

}  // namespace game
