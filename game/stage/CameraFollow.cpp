#include "game/stage/CameraFollow.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/services/ObjectPath.h"

namespace game {

TV_COMPONENT(CameraFollow) {
    t.Field("Follower", &CameraFollow::Follower);
    t.Field("targetTransform", &CameraFollow::targetTransform);
    t.Field("StepMinX", &CameraFollow::StepMinX);
    t.Field("StepMaxX", &CameraFollow::StepMaxX);
}

// Start comes with the first enabling: the stage controller enables the tracking when play
// begins, so the camera keeps still through the intro.
void CameraFollow::Start() {
    const char* missing = !Follower ? "Follower" : !targetTransform ? "targetTransform" : nullptr;
    if (missing) {
        const std::string path = ObjectPath(gameObject());
        tv::Log::Error("[CameraFollow] " + path + ": " + missing + " is not set");
        return;
    }
    StartRoutine(FollowCamera());
}

tv::Routine CameraFollow::FollowCamera() {
    while (Follower && targetTransform) {
        Track();
        co_await tv::EndOfFrame();
    }
}

// Local x of both, each against its own parent.
void CameraFollow::Track() {
    tv::Transform& camera = *targetTransform;
    const float followerX = Follower->transform().localPosition().x;
    tv::Vec3 at = camera.localPosition();
    const float a = followerX - at.x;
    if (a >= StepMinX && a <= StepMaxX) return;
    if (a < StepMinX) at.x = followerX - StepMinX;
    if (a > StepMaxX) at.x = followerX - StepMaxX;
    camera.SetLocalPosition(at);
}

}  // namespace game
