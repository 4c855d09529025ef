#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {
class Transform;
}

namespace game {

class CharacterControl;
class ZombieModify;

// A zombie's pursuit of the hero: a small fixed step a frame along x and along z, a turn to
// face him, and an attack when it stands close and still. It holds while the zombie attacks,
// reels or the game is paused, and a random delay at the start keeps a crowd from closing in
// along z and striking all at once.
class CharacterFollow : public tv::Component {
public:
    tv::Ref<tv::Object> Follower;            // the hero
    tv::Ref<tv::Transform> targetTransform;  // the zombie's own transform, the one moved
    tv::Ref<CharacterControl> Controller;
    tv::Ref<ZombieModify> GetZombieModify;  // holds the attack kind
    float StepMinX = -1;                    // FollowCamera only
    float StepMaxX = 1;
    float Speed = 0.01f;   // per frame, along each axis
    float NearMax = 0.1f;  // close enough to stop and strike

    // Draws of this range or more hold the zombie off the depth axis for that many steps.
    static constexpr int kFreezeDraws = 400;
    static constexpr int kNoFreezeBelow = 100;
    static constexpr float kUnfreezeX = 0.4f;  // level enough with the hero to drop the delay
    static constexpr double kHoldSeconds = 1.0;
    static constexpr float kNearAfterAttack3 = 0.7f;

    void StartFollow();
    void StopFollow();
    // A pursuing zombie walks on the ground it started from: the leap's look-at tilts it
    // towards a hero standing higher or lower, and the leap would carry it off the ground.
    void LateUpdate() override;
    void UpdateAnimationRun();
    void UpdateAction();

    tv::Routine FollowPerson();
    tv::Routine FollowCamera();

    int32_t FreezeZ() const { return freezeZ; }
    bool IsMove() const { return isMove; }

private:
    // The zombie must hold its ground this step: it attacks, reels, or the game is paused.
    bool MustHold() const;
    bool Ready() const;
    // One step of the chase; false once the zombie is dead.
    bool ChaseStep();
    void FaceFollower();

    float limitDownZ = 7.5f;  // at or beyond this depth a zombie does not move along x
    bool isMove = true;
    int32_t freezeZ = 0;
    bool onGround = false;  // chasing: held at groundHeight
    float groundHeight = 0;
};

}  // namespace game
