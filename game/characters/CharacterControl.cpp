/*
 * Keeps the energy and motion state that hero and zombies share, and registers what content may
 * set or call. Creation gives a zombie its floating bar and box, enabling finds the companions,
 * and the start notes the full mark, loads the hero's kept energy and turns the entrance flags
 * into animator parameters. AddEnegy clamps a change, repaints the bar and has UpdateEnegyState
 * check for death. Death is itself a motion type, and SetMotion refuses to leave it, so the pose
 * methods cannot bring a dead character back.
 */
#include "game/characters/CharacterControl.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/render/Camera.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterEffect.h"
#include "game/characters/HitCollider.h"
#include "game/characters/PlayerUI.h"
#include "game/services/CommonFunc.h"
#include "game/services/Peers.h"
#include "game/services/PersistentKeys.h"
#include "game/services/TzSoundManager.h"
#include "game/stage/CharacterFollow.h"

namespace game {

// Only what content sets is registered: the chain state, the found companions and the
// made bar are the code's own, and a copy of a live character must not inherit them.
TV_COMPONENT(CharacterControl) {
    // Content finds a member by the string, not by the C++ name, so a member renamed in code has
    // to keep its string here.
    t.Field("characterType", &CharacterControl::characterType);
    t.Field("zombieType", &CharacterControl::zombieType);
    t.Field("MovementSpeed", &CharacterControl::MovementSpeed);
    t.Field("animatorModel", &CharacterControl::animatorModel);
    t.Field("HitCollierControl", &CharacterControl::HitCollierControl);
    t.Field("IsPlayer", &CharacterControl::IsPlayer);
    t.Field("motionType", &CharacterControl::motionType);
    t.Field("EnegyBar", &CharacterControl::EnegyBar);
    t.Field("IsUpdate", &CharacterControl::IsUpdate);
    // EnegyInit is not registered: content chooses the energy a character starts with, but not the
    // ceiling of 200 that AddEnegy clamps to.
    t.Field("Enegy", &CharacterControl::Enegy);
    t.Field("GetCharacterEffect", &CharacterControl::GetCharacterEffect);
    t.Field("IsRight", &CharacterControl::IsRight);
    t.Field("IsDrop", &CharacterControl::IsDrop);
    t.Field("IsWake", &CharacterControl::IsWake);
    t.Field("IsEndingIdle", &CharacterControl::IsEndingIdle);
    t.Field("IsUnderGround", &CharacterControl::IsUnderGround);
    t.Field("IsInfected", &CharacterControl::IsInfected);
    t.Field("IsNotScore", &CharacterControl::IsNotScore);
    t.Field("EnemyEnegyBar", &CharacterControl::EnemyEnegyBar);
    t.Field("PotionHealth", &CharacterControl::PotionHealth);
    // Animation events and scripted content may call these.
    t.Method("AnimationRun", &CharacterControl::AnimationRun);
    t.Method("AnimationIdle", &CharacterControl::AnimationIdle);
    t.Method("AnimationAction1", &CharacterControl::AnimationAction1);
    t.Method("AnimationAction2", &CharacterControl::AnimationAction2);
    t.Method("AnimationAction3", &CharacterControl::AnimationAction3);
    t.Method("AnimationDamage", &CharacterControl::AnimationDamage);
    t.Method("UpdateAnimationController", &CharacterControl::UpdateAnimationController);
    t.Method("ClickAction1", &CharacterControl::ClickAction1);
    t.Method("ClickAction2", &CharacterControl::ClickAction2);
    t.Method("ClickAction3", &CharacterControl::ClickAction3);
    t.Method("ClickAction4", &CharacterControl::ClickAction4);
    t.Method("ClickKick", &CharacterControl::ClickKick);
    t.Method("ClickDash", &CharacterControl::ClickDash);
    t.Method("ClickActionJombie", &CharacterControl::ClickActionJombie);
    t.Method("ClickActionJombie2", &CharacterControl::ClickActionJombie2);
    t.Method("ClickActionJombie3", &CharacterControl::ClickActionJombie3);
    t.Method("WakeZombie", &CharacterControl::WakeZombie);
    t.Method("UndergroundZombie", &CharacterControl::UndergroundZombie);
    t.Method("ScenarioEnd", &CharacterControl::ScenarioEnd);
    t.Method("LoadEnegy", &CharacterControl::LoadEnegy);
    t.Method("SaveEnegy", &CharacterControl::SaveEnegy);
    t.Method("ResetEnegy", &CharacterControl::ResetEnegy);
}

namespace {

tv::PersistentStore* StoreOf(const tv::World& world) {
    return Peers::Store(world, "CharacterControl:store",
                        "[CharacterControl] no persistent store: the hero's energy is not kept");
}

const std::string& EnegyKey() {
    // A scene without the settings store still keeps the energy under its usual key.
    static const std::string fallback = PersistentKeys::Enegy;
    // Asked afresh on each call, so the key comes from the settings object as soon as there is
    // one.
    return CommonFunc::Instance ? CommonFunc::Instance->KeyEnegy : fallback;
}

}  // namespace

int32_t CharacterControl::ScorePoints(ZombieType type) {
    switch (type) {
        case ZombieType::Normal:
            return 10;
        case ZombieType::Middle:
            return 12;
        case ZombieType::Solider:
            return 20;
        case ZombieType::Infected:
            return 17;
        case ZombieType::Police:
            return 15;
        case ZombieType::Tank:
            return 40;
        case ZombieType::Hulk:
            return 50;
        default:
            return 0;
    }
}

// The first bound that fits wins: stage 5 fails the tests for 2 and 4 and stops at 6, giving 4, so
// rolls 0 to 3 drop a potion. Stages below 1 count as the earliest, and everything from 9 on gets
// 2.
int32_t CharacterControl::PotionDropLimit(int32_t stage) {
    if (stage <= 2) return 10;
    if (stage <= 4) return 7;
    if (stage <= 6) return 4;
    if (stage <= 8) return 3;
    return 2;
}

// ---- Creation ----

void CharacterControl::Awake() {
    // The hero leaves here, so his EnegyUI and boxCollider stay null; code shared with the zombies
    // must check them.
    if (IsPlayer) return;
    if (EnemyEnegyBar) {
        if (tv::Object* bar = world().Instantiate(EnemyEnegyBar)) {
            EnegyUI = bar->GetComponent<PlayerUI>();
            if (PlayerUI* ui = EnegyUI.Get()) ui->SetTarget(this);
        }
    }
    boxCollider = GetComponent<tv::BoxVolume>();
    if (!boxCollider) {
        tv::Log::Error("[CharacterControl] boxCollider is not found.");
        return;
    }
}

void CharacterControl::OnEnable() {
    tv::Camera* camera = tv::Camera::Main(world());
    // Stays null when the world has no main camera at this moment.
    _mainCameraTransform = camera ? &camera->transform() : nullptr;
    characterController = GetComponent<tv::CapsuleMover>();
    _transform = &transform();
    if (IsPlayer) return;
    characterFollow = GetComponent<CharacterFollow>();
    if (!characterFollow) tv::Log::Error("[CharacterControl] characterFollow is null");
}

void CharacterControl::Start() {
    // Has to come before LoadEnegy, which overwrites Enegy: the mark is the energy the template
    // gave, not the one from the save.
    initEnegy = Enegy;
    if (IsPlayer) LoadEnegy();
    attackNoraml.fill(false);
    attackKick.fill(false);
    if (IsDrop) SetAnimBool("drop", true);
    if (IsWake) SetAnimBool("wake_wait", true);
    if (IsEndingIdle) SetAnimBool("ending_idle", true);
    if (IsUnderGround) {
        SetAnimBool("underground", true);
        // Speed 0 freezes the animator, so the buried pose holds until something sets the speed
        // again.
        SetAnimSpeed(0);
    }
}

// ---- Energy ----

void CharacterControl::LoadEnegy() {
    // The save holds the hero's energy; a zombie always starts from its template.
    if (!IsPlayer) return;
    tv::PersistentStore* store = StoreOf(world());
    if (store && store->HasKey(EnegyKey())) {
        // The stored number is taken as it is; the AddEnegy call below brings it into range.
        Enegy = store->GetInt(EnegyKey());
    } else {
        // Reached with no store as well as with no key. Without a store the save below does
        // nothing, and the hero begins at 200 each time this runs.
        Enegy = EnegyInit;
        SaveEnegy();
    }
    // Adding nothing still clamps, paints the bar and checks for death: a stored 350 becomes 200,
    // and a stored 0 starts the hero's death at once.
    AddEnegy(0, false);
    // Lets a play-through check from outside that the energy a stage ends with is the next
    // stage's start.
    world().trace().Write("hero-energy", std::to_string(Enegy));
}

// AddEnegy does not write to the store, so energy won or lost since the last call here is not kept
// until this is called again.
void CharacterControl::SaveEnegy() {
    if (!IsPlayer) return;
    if (tv::PersistentStore* store = StoreOf(world())) store->SetInt(EnegyKey(), Enegy);
}

void CharacterControl::ResetEnegy() {
    if (!IsPlayer) return;
    // Only the kept value goes; the live Enegy stays as it is. The next LoadEnegy finds no key and
    // starts from the full mark.
    if (tv::PersistentStore* store = StoreOf(world())) store->DeleteKey(EnegyKey());
}

// A negative value is damage. With 20 left, a blow of -30 sums to -10, clamps to 0 and leads to
// death through UpdateEnegyState. Energy added after death raises the number but does not revive,
// because IsDie looks at the motion type and not at Enegy.
void CharacterControl::AddEnegy(int32_t value, bool isEffect) {
    // Summed wide so that a huge stored or dealt value clamps instead of wrapping round.
    const int64_t sum = static_cast<int64_t>(Enegy) + value;
    Enegy = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, EnegyInit));
    if (tv::Image* bar = EnegyBar.Get())
        bar->fillAmount = static_cast<float>(Enegy) / static_cast<float>(EnegyInit);
    // Comes after the bar is painted, so the bar already shows empty when the death begins.
    UpdateEnegyState();
    if (isEffect) {
        if (CharacterEffect* effect = GetCharacterEffect.Get()) effect->CreatePotionHealth();
    }
}

void CharacterControl::UpdateEnegyState() {
    if (Enegy > 0) return;
    // One death per character: a dead zombie counted off its wave twice would end a step
    // early, and a dead hero would open the game over twice.
    if (!IsDie()) AnimationDie();
    // Outside the guard above, so the hit box is marked whenever the energy is found at zero, even
    // if the character was already dead.
    if (HitCollider* hit = HitCollierControl.Get()) hit->IsDie = true;
}

// Measured against the character's own starting energy, not against EnegyInit: a zombie that began
// with 40 and has 30 left gives 0.75, while AddEnegy would fill a bar for the same 30 to 0.15.
float CharacterControl::GetEnegyValue() const {
    // Before the first frame there is no full mark yet.
    if (initEnegy == 0) return 0;
    return static_cast<float>(Enegy) / static_cast<float>(initEnegy);
}

// ---- Motion state ----

bool CharacterControl::IsDie() const {
    return motionType == MotionType::Die;
}

MotionType CharacterControl::GetMotionType() const {
    return motionType;
}

void CharacterControl::AnimationRun() {
    SetMotion(MotionType::Run);
    SetAnimBool("run", true);
    // The old loop is stopped before a new one starts, so repeated calls do not stack footstep
    // sounds.
    StopFootStep();
    // The pursuit asks a zombie to run every frame; its footstep routine would end at once,
    // so it is not made at all rather than allocated and dropped frame after frame.
    if (IsPlayer) StartRoutine(kFootStepRoutine, LoopFootStep());
}

void CharacterControl::AnimationIdle() {
    // Leaves before any parameter is touched, so a routine that ends after death cannot disturb
    // the death pose.
    if (IsDie()) return;
    SetMotion(MotionType::Idle);
    SetAnimBool("run", false);
    SetAnimBool("damage", false);
    // Going idle also ends the hero's chains. Calling this just to change the pose in the middle
    // of a chain would cut the chain off.
    ResetDash();
    ResetDodgeBack();
    ResetKick();
    ResetNormalAttack();
    ResetSp1Attack();
    ResetSp2Attack();
    StopFootStep();
}

void CharacterControl::AnimationAction1() {
    SetMotion(MotionType::Action1);
    SetAnimInt("attack_normal", 1);
    StopFootStep();
}

// Changes the motion type alone; unlike AnimationAction1 it sets no animator parameter and leaves
// the footsteps running, so both are up to the caller. AnimationAction3 works the same way.
void CharacterControl::AnimationAction2() {
    SetMotion(MotionType::Action2);
}

void CharacterControl::AnimationAction3() {
    SetMotion(MotionType::Action3);
}

// Has no guard of its own, and a second call would start a second EndDie. UpdateEnegyState
// therefore asks IsDie first, and the type is set before the routine starts so that this check
// holds from then on.
void CharacterControl::AnimationDie() {
    motionType = MotionType::Die;
    SetAnimBool("die", true);
    StartRoutine(EndDie());
}

// Does nothing, but it is registered by name above, so the two have to be removed together.
void CharacterControl::UpdateAnimationController() {}

// ---- Shared helpers ----

void CharacterControl::SetMotion(MotionType type) {
    if (IsDie()) return;
    motionType = type;
}

void CharacterControl::SetAnimBool(std::string_view name, bool value) {
    if (tv::Animator* animator = animatorModel.Get()) animator->SetBool(name, value);
}

void CharacterControl::SetAnimInt(std::string_view name, int value) {
    if (tv::Animator* animator = animatorModel.Get()) animator->SetInteger(name, value);
}

void CharacterControl::SetRootMotion(bool on) {
    if (tv::Animator* animator = animatorModel.Get()) animator->applyRootMotion = on;
}

void CharacterControl::SetAnimSpeed(float speed) {
    if (tv::Animator* animator = animatorModel.Get()) animator->speed = speed;
}

tv::Vec3 CharacterControl::JoystickVector() const {
    const tv::Input* input = world().GetSystem<tv::Input>();
    // A world without an input system reads as a stick at rest.
    if (!input) return {0, 0, 0};
    return {input->GetAxis("Horizontal"), -input->GetAxis("Vertical"), 0};
}

bool CharacterControl::JoystickPushed() const {
    const tv::Vec3 stick = JoystickVector();
    // Compares squared lengths, which saves a root: the threshold of 0.001 is a push of about
    // 0.032, so 0.03 (0.0009) counts as rest and 0.04 (0.0016) as a push.
    return glm::dot(stick, stick) > kJoystickThreshold;
}

void CharacterControl::StopFootStep() {
    // Stops by the name AnimationRun starts the loop under, so both must use the same constant.
    StopRoutine(std::string_view(kFootStepRoutine));
}

void CharacterControl::PlayGameSound(SoundType type) {
    if (TzSoundManager* sound = TzSoundManager::Instance.Get()) sound->PlaySound(type);
}

// May return null, so callers have to check. The message has one key for all characters, so it
// does not tell which of them lacks the box.
HitCollider* CharacterControl::HitBoxOf(const tv::Ref<HitCollider>& ref) {
    HitCollider* hit = ref.Get();
    if (!hit)
        tv::Log::ErrorOnce("CharacterControl:hitbox",
                           "[CharacterControl] HitCollierControl is null");
    return hit;
}

}  // namespace game
