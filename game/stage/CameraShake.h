#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Shakes the stage camera when a blow lands: a small turn of the view that dies away, heavier
// for heavier blows. It only turns the camera, never moves it, so the tracking along the
// street and the camera's height and depth stay as they are; once still, the camera faces
// exactly as before.
class CameraShake : public tv::Component {
public:
    static inline tv::Ref<CameraShake> Instance;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // A shake of this many degrees at its start, dying away over `seconds`. A lighter shake
    // during a heavier one is lost in it.
    void Kick(float degrees, float seconds);
    bool shaking() const { return left_ > 0; }

private:
    void Settle();

    tv::Quat rest_{1, 0, 0, 0};
    float degrees_ = 0;
    float seconds_ = 0;
    float left_ = 0;
    float age_ = 0;
};

}  // namespace game
