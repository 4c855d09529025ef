/*
 * Drives a zombie's pursuit of the hero as a routine that moves its transform step by step and
 * strikes once no step is needed. StartFollow draws a delay for the z approach and starts
 * FollowPerson, which alternates between holding still and calling ChaseStep. ChaseStep moves,
 * turns and animates through Controller, and its isMove flag tells UpdateAction whether an attack
 * may follow. LateUpdate separately pins the height that FollowPerson recorded, for as long as
 * onGround is set. FollowCamera is a separate loop that keeps the transform within an x window
 * around Follower.
 */
#include "game/stage/CharacterFollow.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieModify.h"
#include "game/services/ObjectPath.h"
#include "game/stage/GameMain.h"

namespace game {

TV_COMPONENT(CharacterFollow) {
    t.Field("Follower", &CharacterFollow::Follower);
    t.Field("targetTransform", &CharacterFollow::targetTransform);
    t.Field("Controller", &CharacterFollow::Controller);
    t.Field("GetZombieModify", &CharacterFollow::GetZombieModify);
    t.Field("StepMinX", &CharacterFollow::StepMinX);
    t.Field("StepMaxX", &CharacterFollow::StepMaxX);
    t.Field("Speed", &CharacterFollow::Speed);
    t.Field("NearMax", &CharacterFollow::NearMax);
    t.Method("StartFollow", &CharacterFollow::StartFollow);
    t.Method("StopFollow", &CharacterFollow::StopFollow);
}

// Reports just the first unset reference, in the order tested here; the log key joins field and
// object path, so different zombies report separately.
bool CharacterFollow::Ready() const {
    const char* missing = !Follower          ? "Follower"
                          : !targetTransform ? "targetTransform"
                          : !Controller      ? "Controller"
                          : !GetZombieModify ? "GetZombieModify"
                                             : nullptr;
    if (!missing) return true;
    const std::string path = ObjectPath(gameObject());
    tv::Log::ErrorOnce("CharacterFollow." + std::string(missing) + ":" + path,
                       "[CharacterFollow] " + path + ": " + missing + " is not set");
    return false;
}

void CharacterFollow::StartFollow() {
    // A quarter of the zombies close in along z at once; the others wait 100 to 399 steps.
    const int draw = world().random().Range(0, kFreezeDraws);
    // A draw of 250 holds z for up to 250 chase steps while x still closes in; time spent in
    // MustHold does not count.
    freezeZ = draw < kNoFreezeBelow ? 0 : draw;
    StartRoutine(FollowPerson());
}

void CharacterFollow::StopFollow() {
    StopAllRoutines();
    // Without this LateUpdate would go on pinning the height after the pursuit has stopped.
    onGround = false;
}

void CharacterFollow::LateUpdate() {
    if (!onGround || !Controller || !targetTransform) return;
    // The dead sink through the ground.
    if (Controller->motionType == MotionType::Die) {
        onGround = false;
        return;
    }
    tv::Transform& self = *targetTransform;
    tv::Vec3 at = self.position();
    if (at.y == groundHeight) return;
    at.y = groundHeight;
    self.SetPosition(at);
}

// Reads Controller unchecked, so FollowPerson tests it again after every wait before coming back
// here. With no GameMain running, no popup can hold the zombie.
bool CharacterFollow::MustHold() const {
    switch (Controller->motionType) {
        case MotionType::Action1:
        case MotionType::Action2:
        case MotionType::Action3:
        case MotionType::Action4:
        case MotionType::Damage:
            return true;
        default:
            break;
    }
    const GameMain* stage = GameMain::Instance.Get();
    return stage && stage->IsPopupPause;
}

tv::Routine CharacterFollow::FollowPerson() {
    if (!Ready()) co_return;
    // An entering zombie starts its pursuit again itself once it is on its feet.
    if (Controller->IsDrop || Controller->IsWake) co_return;
    // Read only after the IsDrop and IsWake test, because LateUpdate forces this height from now
    // on and one taken during an entrance would stick.
    groundHeight = targetTransform->position().y;
    onGround = true;
    while (true) {
        while (MustHold()) {
            isMove = false;
            co_await tv::Wait(kHoldSeconds);
            if (!Controller) co_return;
        }
        isMove = true;
        if (!ChaseStep()) co_return;
        co_await tv::EndOfFrame();
        if (!Controller || !Follower || !targetTransform) co_return;
    }
}

// Takes one step and returns false only when the zombie is dead, which ends the pursuit. Speed is
// a distance per step, applied in full on each axis.
bool CharacterFollow::ChaseStep() {
    if (Controller->motionType == MotionType::Die) return false;
    const tv::Vec3 hero = Follower->transform().position();
    tv::Transform& self = *targetTransform;
    const tv::Vec3 at = self.position();
    const float dx = hero.x - at.x;
    const float dz = hero.z - at.z;
    const float d = glm::distance(hero, at);
    const bool far = d > NearMax;
    isMove = false;
    tv::Vec3 next = at;

    // From limitDownZ on the x step is skipped; only z can change, and the run set here keeps
    // UpdateAction from striking.
    if (at.z >= limitDownZ) {
        UpdateAnimationRun();
    } else if (dx < 0 && far) {
        UpdateAnimationRun();
        next.x -= Speed;
    } else if (dx > 0 && far) {
        UpdateAnimationRun();
        next.x += Speed;
    }

    // Level with the hero in x, waiting any longer would leave the zombie idle beside him, so the
    // remaining z delay is dropped.
    if (dx >= -kUnfreezeX && dx <= kUnfreezeX && freezeZ > 0) {
        tv::Log::Warning(">>> FollowPerson freezeZ set 0");
        freezeZ = 0;
    }
    if (freezeZ != 0) {
        --freezeZ;
    } else if (dz < 0 && far) {
        UpdateAnimationRun();
        next.z -= Speed;
    } else if (dz > 0 && far) {
        UpdateAnimationRun();
        next.z += Speed;
    }

    // Straight onto the transform: the crowd meets no collision on its way.
    self.SetPosition(next);
    // A zombie still waiting on z does not strike, even within NearMax.
    if (freezeZ == 0) UpdateAction();
    return true;
}

void CharacterFollow::FaceFollower() {
    if (Follower) Controller->UpdateDirection(&Follower->transform());
}

void CharacterFollow::UpdateAnimationRun() {
    if (!Controller) return;
    isMove = true;
    Controller->AnimationRun();
    FaceFollower();
}

void CharacterFollow::UpdateAction() {
    // isMove is still false here only if this step called no run, which takes a hero within
    // NearMax.
    if (isMove || !Controller || !GetZombieModify) return;
    ZombieModify& looks = *GetZombieModify;
    switch (looks.AttackType) {
        case 1:
            Controller->ClickActionJombie();
            break;
        case 2:
            Controller->ClickActionJombie2();
            break;
        case 3:
            // The leap comes once; afterwards the zombie strikes with its hands from further off.
            Controller->ClickActionJombie3();
            looks.AttackType = 1;
            NearMax = kNearAfterAttack3;
            break;
        default:
            break;
    }
    FaceFollower();
}

tv::Routine CharacterFollow::FollowCamera() {
    while (Follower && targetTransform) {
        tv::Transform& self = *targetTransform;
        const float followerX = Follower->transform().position().x;
        tv::Vec3 at = self.position();
        const float a = followerX - at.x;
        if (a < StepMinX || a > StepMaxX) {
            // With a window of -1 to 1, a follower at 5 and this transform at 3, the offset 2 is
            // too large and x becomes 4, leaving the follower exactly on the edge.
            if (a < StepMinX) at.x = followerX - StepMinX;
            if (a > StepMaxX) at.x = followerX - StepMaxX;
            self.SetPosition(at);
        }
        co_await tv::EndOfFrame();
    }
}

}  // namespace game
