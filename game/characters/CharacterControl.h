#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "game/characters/CharacterType.h"
#include "game/characters/MotionType.h"
#include "game/characters/ZombieType.h"
#include "game/services/SoundType.h"

namespace tv {
class Animator;
class BoxVolume;
class CapsuleMover;
class Image;
class Transform;
}  // namespace tv

namespace game {

class CharacterEffect;
class CharacterFollow;
class GameMain;
class HitCollider;
class PlayerUI;

// The one component every fighter carries, the hero and each zombie alike. It holds the
// motion state, the energy, the hero's attack chains and the links to the character's
// companions. IsPlayer decides which half of the behaviour applies: the frame update, the
// attack buttons and the stored energy are the hero's; the floating bar, the pursuit, the
// zombie attacks and the entrances are the zombies'.
//
// The behaviour is split by concern over several sources:
//   CharacterControl.cpp        creation, energy and its storage, motion-state operations
//   CharacterControlMove.cpp    the hero's frame update, footsteps, scripted-control hooks
//   CharacterControlCombos.cpp  sword, kick, dash, dodge and the SP1/SP2 chains
//   CharacterControlDamage.cpp  hit reaction, death, potion drop and score
//   CharacterControlZombie.cpp  the zombies' attacks and entrances
//   CharacterControlSkills.cpp  the three special skills and the shared end routines
class CharacterControl : public tv::Component {
public:
    // ---- Fields, in the order the character templates know them ----
    CharacterType characterType = CharacterType::Jombie;
    ZombieType zombieType = ZombieType::None;
    float MovementSpeed = 5;
    tv::Ref<tv::Transform> _mainCameraTransform;    // found when enabled
    tv::Ref<tv::Transform> _transform;              // found when enabled
    tv::Ref<tv::CapsuleMover> characterController;  // found when enabled
    tv::Ref<tv::Animator> animatorModel;
    tv::Ref<HitCollider> HitCollierControl;
    bool IsPlayer = false;
    MotionType motionType = MotionType::Idle;
    bool buttonAction1 = false;   // a sword press is being played out
    bool buttonAction2 = false;   // special 1, or a zombie's attack 1 or 2
    bool buttonAction3 = false;   // special 2, or a zombie's attack 3
    bool buttonAction4 = false;   // special 3
    bool buttonDash = false;      // a dash-button press was taken; more are ignored until reset
    tv::Ref<tv::Image> EnegyBar;  // the hero's bar on the play screen; may be absent
    bool IsUpdate = false;
    int32_t Enegy = 10;
    int32_t EnegyInit = 200;  // the same full mark for every character
    int32_t normalAttackCount = 0;
    int32_t sp1AttackCount = 0;
    int32_t sp2AttackCount = 0;
    int32_t kickAttackCount = 0;
    static constexpr std::string_view NameAnimation = "animation,";
    // Press flags of the chains: flag i is the press for hit i + 1.
    std::array<bool, 4> attackNoraml{};
    std::array<bool, 2> attackKick{};
    bool isDodgeBack = false;  // a dodge asked for during a sword hit: queued, then running
    bool isDash = false;       // a dash asked for during a sword hit
    std::array<bool, 3> attackSp1{};
    std::array<bool, 3> attackSp2{};
    tv::Ref<CharacterEffect> GetCharacterEffect;
    tv::Ref<CharacterFollow> characterFollow;  // zombies; found when enabled
    bool IsRight = true;
    bool IsDrop = false;
    bool IsWake = false;
    bool IsEndingIdle = false;
    bool IsUnderGround = false;
    bool IsInfected = false;
    bool IsNotScore = false;
    int32_t initEnegy = 0;      // Enegy before the first frame: the floating bar's full mark
    tv::Ref<PlayerUI> EnegyUI;  // zombies; made at creation from EnemyEnegyBar
    tv::TemplateRef EnemyEnegyBar;
    tv::TemplateRef PotionHealth;
    tv::Ref<tv::BoxVolume> boxCollider;  // zombies; the solid box a dropping zombie lands on

    // ---- Tuning ----
    // Frame update and footsteps.
    static constexpr float kJoystickThreshold = 0.001f;  // squared length of the stick
    static constexpr float kFootStepInterval = 0.28f;
    // Hit reaction and death.
    static constexpr float kHeroFlinchSeconds = 0.31f;
    static constexpr float kZombieFlinchSeconds = 0.25f;
    static constexpr float kSinkHeight = -2.0f;
    static constexpr float kSinkSeconds = 2.0f;
    static constexpr float kRemoveDelay = 3.0f;
    static constexpr float kBlastDelay = 2.0f;
    static constexpr float kBlastOpen = 0.2f;
    static constexpr float kBlastClose = 0.4f;
    static constexpr float kAfterBlastDelay = 2.6f;
    static constexpr float kPotionHeight = 0.16f;
    // Chains and skills: dash and dodge lengths (the other delays live in the hit tables).
    static constexpr float kDashSeconds = 0.3f;
    static constexpr float kDodgeBackSeconds = 0.47f;
    static constexpr float kEndAction4Seconds = 1.5f;
    // A hit window's power that keeps the attack volume's own.
    static constexpr int32_t kOwnPower = -1;

    // Points for killing a zombie of this kind; 0 for None and unknown values.
    static int32_t ScorePoints(ZombieType type);
    // Rolls below this (of 0..99) drop a potion on the given stage.
    static int32_t PotionDropLimit(int32_t stage);

    // ---- Engine hooks ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;                             // the hero's frame update
    void OnCollisionEnter(tv::Object& other) override;  // a dropping zombie's landing

    // ---- Energy ----
    // The hero takes up the kept energy (or starts it); traced as `hero-energy N`.
    void LoadEnegy();
    void SaveEnegy();
    void ResetEnegy();
    void AddEnegy(int32_t value, bool isEffect);
    void UpdateEnegyState();
    float GetEnegyValue() const;

    // ---- Motion state ----
    bool IsDie() const;
    MotionType GetMotionType() const;
    void AnimationRun();
    void AnimationIdle();
    void AnimationAction1();
    void AnimationAction2();
    void AnimationAction3();
    void AnimationDie();
    void UpdateAnimationController();

    // ---- Scripted control and pursuit ----
    void ScenarioEnd();
    void UpdateDirection(tv::Transform* target);

    // ---- Hero's chains ----
    void ClickAction1();
    void ClickKick();
    void ClickDash();
    void AttackKick();
    void AttackKick1();
    void ResetNormalAttack();
    void ResetSp1Attack();
    void ResetSp2Attack();
    void ResetKick();
    void ResetDash();
    void ResetDodgeBack();

    // ---- Hero's special skills ----
    void ClickAction2();
    void ClickAction3();
    void ClickAction4();

    // ---- Hit reaction, death, drops ----
    void AnimationDamage();
    void CreatePotionHealth();
    void UpdateScore();

    // ---- Zombie attacks and entrances ----
    void ClickActionJombie();
    void ClickActionJombie2();
    void ClickActionJombie3();
    void WakeZombie();
    void UndergroundZombie();

    // ---- Timed routines (start with StartRoutine) ----
    tv::Routine LoopFootStep();
    // Chains.
    tv::Routine EndAction1(float delay);
    tv::Routine EndActionSp1(float delay);
    tv::Routine EndActionSp2(float delay);
    tv::Routine EndKick(float delay);
    tv::Routine EndDash();
    tv::Routine EndDodgeBack();
    tv::Routine WatchChains();
    tv::Routine EffectNormalAttack(float delay, int32_t number);
    tv::Routine EffectSp1Attack(float delay, int32_t number);
    tv::Routine EffectSp2Attack(float delay, int32_t number);
    // Skills, shared with the zombies' attacks.
    tv::Routine EndAction2(float delay);
    tv::Routine EndAction3(float delay);
    tv::Routine EndAction4();
    tv::Routine EndAction4(float delay);
    tv::Routine EffectSpecialAttack(float delay, int32_t number);
    // Hit reaction and death.
    tv::Routine DamageDone();
    tv::Routine EndDie();
    // Zombie attacks and entrances.
    tv::Routine WaitActionJiombie3();
    tv::Routine WaitDownWake();
    tv::Routine FindTorvane();
    tv::Routine WakeDone();
    tv::Routine UndergroundDone();

    static constexpr const char* kFootStepRoutine = "LoopFootStep";

private:
    // ---- Shared helpers (CharacterControl.cpp) ----
    // Every change of motion type goes through here: a dead character stays dead.
    void SetMotion(MotionType type);
    // Animator calls that do nothing when the character has no animator.
    void SetAnimBool(std::string_view name, bool value);
    void SetAnimInt(std::string_view name, int value);
    void SetRootMotion(bool on);
    void SetAnimSpeed(float speed);
    // The joystick as the frame update sees it: (Horizontal, -Vertical, 0).
    tv::Vec3 JoystickVector() const;
    bool JoystickPushed() const;
    void StopFootStep();
    // Through the sound manager, when there is one.
    void PlayGameSound(SoundType type);
    // The hit box the attacks move, said once when the character has none.
    static HitCollider* HitBoxOf(const tv::Ref<HitCollider>& ref);

    // ---- Frame update steps (CharacterControlMove.cpp) ----
    bool FireDebugKey();
    // Keeps the hero inside the current step area; returns the area's right edge.
    float ClampToArea(const GameMain& stage);
    bool IsBusy() const;
    // Turns and runs the hero by the stick; the flat move direction, zero when he stands.
    tv::Vec3 SteerByJoystick();
    tv::Transform* MainCamera();

    // ---- Chains (CharacterControlCombos.cpp) ----
    // Starts hit `hit` (from 1) of a chain as its row of the hit table gives it.
    void StartSwordHit(int32_t hit);
    void StartSp1Hit(int32_t hit);
    void StartSp2Hit(int32_t hit);
    void StartDash();
    void StartDodgeBack();
    void OpenKickWindow(int32_t kick);
    // Sword flag 0 or 1 set: a kick from inside the sword chain hits harder.
    bool SwordOpening() const;
    // Every chain end routine is started here. While any runs, WatchChains waits for them
    // all; when the last one ends with presses still waiting for a routine that will never
    // come, they are cleared, so that the hero is never left unable to move.
    void StartChainRoutine(tv::Routine end);
    bool ChainWaiting() const;
    void DropStrandedPresses();
    // More chain routines than ever run at once (a hit, a kick, a dash or dodge, handing over).
    static constexpr size_t kMaxChainRoutines = 16;
    std::array<tv::RoutineRef, kMaxChainRoutines> chainRoutines{};
    tv::RoutineRef chainWatch;

    // ---- Skills (CharacterControlSkills.cpp) ----
    void StartSpecialSkill(int32_t number);

    // ---- Zombies (CharacterControlZombie.cpp) ----
    void StartZombieAttack(int32_t number);  // attacks 1 and 2 share their busy flag
    // Points the pursuit at the hero the waves hold and starts it.
    void FollowWaveHero();
    // The height of the ground a dropping zombie met: where it gets up, whatever its body
    // was pushed onto while it lay (the hero's shoulders, another zombie).
    float landingHeight = 0;
};

}  // namespace game
