// The hero's frame update: debug keys, the step area, the step advance and the joystick run.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GameMain.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;

struct DebugKey {
    tv::Key key;
    void (CharacterControl::*action)();
};

// Checked in this order; only the first key down in a frame acts.
constexpr DebugKey kDebugKeys[] = {
    {tv::Key::J, &CharacterControl::ClickAction1},
    {tv::Key::K, &CharacterControl::ClickAction2},
    {tv::Key::L, &CharacterControl::ClickAction3},
    {tv::Key::Semicolon, &CharacterControl::ClickAction4},
    {tv::Key::I, &CharacterControl::ClickDash},
    {tv::Key::O, &CharacterControl::ClickKick},
};

}  // namespace

void CharacterControl::Update() {
    if (!IsUpdate || !IsPlayer || IsDie()) return;
    FireDebugKey();

    GameMain* stage = GameMain::Instance.Get();
    if (!stage || !stage->StepAreaStart || !stage->StepAreaEnd) {
        tv::Log::ErrorOnce("CharacterControl:area",
                           "[CharacterControl] no step area: the hero needs a GameMain with its "
                           "step markers set");
        return;
    }
    const float right = ClampToArea(*stage);
    if (IsBusy()) return;

    const tv::Vec3 direction = SteerByJoystick();
    const auto* physics = world().GetSystem<tv::PhysicsWorld>();
    const tv::Vec3 gravity = physics ? physics->gravity() : tv::Vec3{0, -9.81f, 0};
    const tv::Vec3 move = direction + gravity;

    if (transform().position().x >= right && move.x > 0) {
        // Pushing against the right edge: the way on opens only once the step is cleared,
        // and the hero stands still in the frame that opens it.
        EnemyManager* waves = EnemyManager::Instance.Get();
        if (!waves || !waves->IsStepClear()) return;
        stage->AddStep();
        waves->AddStep();
        return;
    }
    if (tv::CapsuleMover* mover = characterController.Get())
        mover->Move(move * MovementSpeed * world().time().deltaTime());
}

bool CharacterControl::FireDebugKey() {
    const tv::Input* input = world().GetSystem<tv::Input>();
    if (!input) return false;
    for (const DebugKey& debug : kDebugKeys) {
        if (!input->GetKeyDown(debug.key)) continue;
        (this->*debug.action)();
        return true;
    }
    return false;
}

float CharacterControl::ClampToArea(const GameMain& stage) {
    const float left = stage.StepAreaStart->transform().position().x;
    const float right = stage.StepAreaEnd->transform().position().x;
    const float nearZ = stage.AreaStartZ();
    const float farZ = stage.AreaEndZ();
    const tv::Vec3 p = transform().position();
    tv::Vec3 clamped = p;
    if (p.x < left)
        clamped.x = left;
    else if (p.x > right)
        clamped.x = right;
    if (p.z < nearZ)
        clamped.z = nearZ;
    else if (p.z > farZ)
        clamped.z = farZ;
    if (clamped != p) transform().SetPosition(clamped);
    return right;
}

bool CharacterControl::IsBusy() const {
    return buttonAction1 || buttonAction2 || buttonAction3 || buttonAction4 ||
           normalAttackCount > 0 || sp1AttackCount > 0 || sp2AttackCount > 0 || kickAttackCount > 0;
}

tv::Transform* CharacterControl::MainCamera() {
    // The camera may come to life after the hero in a scene's creation order.
    if (!_mainCameraTransform) {
        if (tv::Camera* camera = tv::Camera::Main(world()))
            _mainCameraTransform = &camera->transform();
    }
    return _mainCameraTransform.Get();
}

tv::Vec3 CharacterControl::SteerByJoystick() {
    const tv::Vec3 stick = JoystickVector();
    if (glm::dot(stick, stick) <= kJoystickThreshold) {
        if (motionType == MotionType::Run) AnimationIdle();
        return {0, 0, 0};
    }
    if (motionType != MotionType::Run && motionType != MotionType::Idle) return {0, 0, 0};

    const tv::Transform* camera = MainCamera();
    const tv::Vec3 w = camera ? camera->rotation() * stick : stick;
    tv::Vec3 direction{w.x, 0, -w.z};
    const float length = glm::length(direction);
    // A push the camera turns straight up or down has no way along the ground: the hero
    // keeps his facing rather than taking a direction of zero length.
    if (length > 1e-6f) {
        direction /= length;
        const float yaw = std::atan2(direction.x, direction.z) * kRadiansToDegrees;
        transform().SetEulerAngles({0, yaw, 0});
    } else {
        direction = {0, 0, 0};
    }
    IsRight = direction.x > 0;
    if (motionType != MotionType::Run) AnimationRun();
    return direction;
}

tv::Routine CharacterControl::LoopFootStep() {
    if (!IsPlayer) co_return;
    while (true) {
        co_await tv::Wait(kFootStepInterval);
        if (motionType != MotionType::Run) co_return;
        PlayGameSound(SoundType::FootStep);
    }
}

void CharacterControl::ScenarioEnd() {
    IsUpdate = true;
    if (tv::CapsuleMover* mover = characterController.Get()) mover->SetEnabled(true);
}

void CharacterControl::UpdateDirection(tv::Transform* target) {
    if (!target) return;
    transform().LookAt(*target);
}

}  // namespace game
