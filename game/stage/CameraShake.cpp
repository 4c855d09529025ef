#include "game/stage/CameraShake.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

TV_COMPONENT(CameraShake) {}

void CameraShake::Awake() {
    Instance = this;
}

void CameraShake::OnDisable() {
    Settle();
}

void CameraShake::Kick(float degrees, float seconds) {
    if (seconds <= 0 || degrees <= 0) return;
    const float now = left_ > 0 ? degrees_ * (left_ / seconds_) * (left_ / seconds_) : 0;
    if (degrees < now) return;
    if (left_ <= 0) rest_ = transform().localRotation();
    degrees_ = degrees;
    seconds_ = seconds;
    left_ = seconds;
}

// Two frequencies that never line up give a jolt that reads as random and is the same in
// every run; the square of the time left makes the first frames hit hardest.
void CameraShake::LateUpdate() {
    if (left_ <= 0) return;
    const float dt = world().time().deltaTime();
    left_ -= dt;
    age_ += dt;
    if (left_ <= 0) {
        Settle();
        return;
    }
    const float fall = left_ / seconds_;
    const float a = degrees_ * fall * fall;
    const tv::Vec3 turn{a * std::sin(age_ * 71.0f), a * 0.8f * std::sin(age_ * 53.0f + 1.3f),
                        a * 0.5f * std::sin(age_ * 37.0f + 2.1f)};
    transform().SetLocalRotation(rest_ * tv::QuatFromEuler(turn));
}

void CameraShake::Settle() {
    if (left_ > 0 || age_ > 0) transform().SetLocalRotation(rest_);
    left_ = 0;
    age_ = 0;
}

}  // namespace game
