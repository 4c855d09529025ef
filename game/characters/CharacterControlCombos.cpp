// The hero's attack chains: sword, kick, dash, backward dodge and the SP1/SP2 chains.
//
// A press inside a running hit only marks the next hit; the running hit's end routine reads
// the marks when it fires and starts the next hit, hands over to a queued move or resets the
// chain. The end routines' delays are therefore the rhythm the loading tips teach, and no
// routine is ever stopped: a reset in between only changes what the routine finds.
#include "engine/core/Log.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterEffect.h"
#include "game/characters/HitCollider.h"

namespace game {

namespace {

// One hit of the sword, SP1 or SP2 chain: when its end routine fires, the window it opens on
// its attack volume (seconds from the start of the hit) and when its trail shows.
struct ChainHit {
    float endAfter;
    float open;
    float close;
    int32_t power;
    float effectDelay;
    const char* log;
};

constexpr ChainHit kSwordHits[] = {
    {0.75f, 0.2f, 0.5f, 10, 0.05f, "[CharacterControl] ClickAction1 - Attack noraml 1"},
    {0.5f, 0.2f, 0.5f, 12, 0.1f, "[CharacterControl] EndAction1 - Attack noraml 2"},
    {0.9f, 0.2f, 0.5f, 14, 0.1f, "[CharacterControl] EndAction1 - Attack noraml 3"},
    {0.91f, 0.4f, 0.7f, 20, 0.2f, "[CharacterControl] EndAction1 - Attack noraml 4"},
};

constexpr ChainHit kSp1Hits[] = {
    {0.56f, 0.2f, 0.5f, 15, 0.3f, "[CharacterControl] ClickAction1 - Attack sp 1"},
    {0.47f, 0.2f, 0.4f, 20, 0.3f, "[CharacterControl] EndAction1 - Attack Sp1 - 2"},
    {1.03f, 0.2f, 0.9f, 30, 0.3f, "[CharacterControl] EndAction1 - Attack Sp1 - 3"},
};

// On the big volume.
constexpr ChainHit kSp2Hits[] = {
    {1.04f, 0.17f, 0.49f, 30, 0.3f, "[CharacterControl] EndKick - Attack sp 2"},
    {1.08f, 0.22f, 0.5f, 40, 0.4f, "[CharacterControl] EndAction - Attack Sp2 - 2"},
    {1.19f, 0.34f, 1.0f, 50, 0.4f, "[CharacterControl] EndAction - Attack Sp2 - 3"},
};

// Kicks, on the normal volume: power from inside the sword chain, and outside it.
struct KickHit {
    float endAfter;
    float open;
    float close;
    int32_t chainPower;
    int32_t plainPower;
};

constexpr KickHit kKicks[] = {
    {0.47f, 0.2f, 0.4f, 20, 10},
    {0.54f, 0.2f, 0.4f, 25, 15},
};

const char* TrueFalse(bool flag) {
    return flag ? "True" : "False";
}

// A chain that reaches past its table is a bug in the decision lists, not content: the
// hit is skipped rather than read out of bounds.
template <size_t N>
const ChainHit* RowOf(const ChainHit (&table)[N], int32_t hit) {
    if (hit < 1 || static_cast<size_t>(hit) > N) return nullptr;
    return &table[hit - 1];
}

CharacterEffect* EffectOf(const tv::Ref<CharacterEffect>& ref) {
    CharacterEffect* effect = ref.Get();
    if (!effect)
        tv::Log::ErrorOnce("CharacterControl:effect",
                           "[CharacterControl] GetCharacterEffect is null");
    return effect;
}

}  // namespace

// ---- Inputs ----

// The buttons forward every press; a dead hero takes none, so that he cannot go on striking
// (and even clear the step) while his game over runs. Routines already pending play out.
void CharacterControl::ClickAction1() {
    if (IsDie()) return;
    buttonAction1 = true;

    if (isDodgeBack || sp1AttackCount >= 1) {
        if (!attackSp1[0] && sp1AttackCount == 0) {
            // Starts when the dodge ends.
            attackSp1[0] = true;
            sp1AttackCount = 1;
        } else if (attackSp1[0] && !attackSp1[1] && sp1AttackCount == 1) {
            attackSp1[1] = true;
        } else if (attackSp1[1] && !attackSp1[2] && sp1AttackCount == 2) {
            attackSp1[2] = true;
        }
        return;
    }

    if ((SwordOpening() && kickAttackCount == 1) || sp2AttackCount >= 1) {
        if (!attackSp2[0] && sp2AttackCount == 0) {
            // Starts when the kick ends; the counter follows then.
            attackSp2[0] = true;
        } else if (attackSp2[0] && !attackSp2[1] && sp2AttackCount == 1) {
            attackSp2[1] = true;
        } else if (attackSp2[1] && !attackSp2[2] && sp2AttackCount == 2) {
            attackSp2[2] = true;
        }
        return;
    }

    if (!attackNoraml[0] && normalAttackCount == 0) {
        attackNoraml[0] = true;
        normalAttackCount = 1;
        SetAnimInt("attack_normal", 1);
        SetMotion(MotionType::Action1);
        StartSwordHit(1);
    } else if (attackNoraml[0] && !attackNoraml[1] && normalAttackCount == 1) {
        attackNoraml[1] = true;
    } else if (attackNoraml[1] && !attackNoraml[2] && normalAttackCount == 2) {
        attackNoraml[2] = true;
    } else if (attackNoraml[2] && !attackNoraml[3] && normalAttackCount == 3) {
        attackNoraml[3] = true;
    }
}

void CharacterControl::ClickDash() {
    StopFootStep();
    if (IsDie()) return;
    if (attackSp1[0] || attackSp2[0] || buttonDash) return;
    buttonDash = true;

    // Pushed: a dash; at rest: a backward dodge. Late in the sword chain the press is used up;
    // early in it the move waits for the running hit to end.
    const bool dash = JoystickPushed();
    if (attackNoraml[2]) return;
    if (SwordOpening()) {
        (dash ? isDash : isDodgeBack) = true;
        return;
    }
    if (dash)
        StartDash();
    else
        StartDodgeBack();
}

void CharacterControl::ClickKick() {
    StopFootStep();
    if (IsDie()) return;
    if (!attackKick[0] && kickAttackCount == 0) {
        if (!isDodgeBack && !isDash) {
            // At once, even in the middle of a sword hit: the sword chain goes on beside it.
            AttackKick();
        } else {
            // Started by the end of the queued dodge or dash.
            attackKick[0] = true;
            kickAttackCount = 1;
        }
    } else if (attackKick[0] && !attackKick[1] && kickAttackCount == 1) {
        attackKick[1] = true;
    }
}

void CharacterControl::AttackKick() {
    if (SwordOpening()) SetRootMotion(true);
    AttackKick1();
}

void CharacterControl::AttackKick1() {
    attackKick[0] = true;
    kickAttackCount = 1;
    SetAnimInt("kick", 1);
    StartChainRoutine(EndKick(kKicks[0].endAfter));
    OpenKickWindow(1);
}

// ---- End routines ----

tv::Routine CharacterControl::EndAction1(float delay) {
    co_await tv::Wait(delay);
    buttonAction1 = false;
    SetMotion(MotionType::Idle);
    tv::Log::Info("--- EndAction1 ---");
    tv::Log::Info("attackNoraml[0]: {}", TrueFalse(attackNoraml[0]));
    tv::Log::Info("attackNoraml[1]: {}", TrueFalse(attackNoraml[1]));
    tv::Log::Info("normalAttackCount: {}", normalAttackCount);
    tv::Log::Info("isDodgeBack: {}", TrueFalse(isDodgeBack));
    tv::Log::Info("isDash: {}", TrueFalse(isDash));

    if (attackNoraml[1] && normalAttackCount == 1) {
        StartSwordHit(2);
    } else if (attackNoraml[2] && normalAttackCount == 2) {
        StartSwordHit(3);
    } else if (attackNoraml[3] && normalAttackCount == 3) {
        StartSwordHit(4);
    } else if (!attackNoraml[2] && isDodgeBack) {
        StartDodgeBack();
    } else if (!attackNoraml[2] && isDash) {
        StartDash();
    } else {
        ResetNormalAttack();
    }
}

tv::Routine CharacterControl::EndDash() {
    co_await tv::Wait(kDashSeconds);
    if (kickAttackCount == 1) {
        // A kick queued during the dash carries on with the dash's momentum.
        SetRootMotion(true);
        AttackKick1();
    } else {
        ResetDash();
        ResetNormalAttack();
    }
}

tv::Routine CharacterControl::EndDodgeBack() {
    co_await tv::Wait(kDodgeBackSeconds);
    if (sp1AttackCount == 1) {
        // The dodge state stays until the SP1 chain's own reset clears it.
        StartSp1Hit(1);
    } else if (kickAttackCount == 1) {
        AttackKick();
    } else {
        ResetDodgeBack();
    }
}

tv::Routine CharacterControl::EndKick(float delay) {
    co_await tv::Wait(delay);
    tv::Log::Info(">>> EndKick - sp2AttackCount: {}", sp2AttackCount);
    // A sword press during kick 1 wins over a second kick press.
    if (attackSp2[0]) {
        sp2AttackCount = 1;
        StartSp2Hit(1);
    } else if (attackKick[1] && kickAttackCount == 1) {
        kickAttackCount = 2;
        SetAnimInt("kick", 2);
        StartChainRoutine(EndKick(kKicks[1].endAfter));
        OpenKickWindow(2);
        PlayGameSound(SoundType::Kick2);
    } else {
        ResetKick();
        if (isDodgeBack) ResetDodgeBack();
    }
}

tv::Routine CharacterControl::EndActionSp1(float delay) {
    co_await tv::Wait(delay);
    buttonAction1 = false;
    SetMotion(MotionType::Idle);
    tv::Log::Info("--- EndActionSp1 ---");
    tv::Log::Info("attackSp1[0]: {}", TrueFalse(attackSp1[0]));
    tv::Log::Info("attackSp1[1]: {}", TrueFalse(attackSp1[1]));
    tv::Log::Info("sp1AttackCount: {}", sp1AttackCount);
    tv::Log::Info("isDodgeBack: {}", TrueFalse(isDodgeBack));
    tv::Log::Info("isDash: {}", TrueFalse(isDash));

    if (attackSp1[1] && sp1AttackCount == 1)
        StartSp1Hit(2);
    else if (attackSp1[2] && sp1AttackCount == 2)
        StartSp1Hit(3);
    else
        ResetSp1Attack();
}

tv::Routine CharacterControl::EndActionSp2(float delay) {
    co_await tv::Wait(delay);
    buttonAction1 = false;
    SetMotion(MotionType::Idle);
    tv::Log::Info("--- EndActionSp2 ---");
    tv::Log::Info("attackSp2[0]: {}", TrueFalse(attackSp2[0]));
    tv::Log::Info("attackSp2[1]: {}", TrueFalse(attackSp2[1]));
    tv::Log::Info("attackSp2[2]: {}", TrueFalse(attackSp2[2]));
    tv::Log::Info("sp2AttackCount: {}", sp2AttackCount);
    tv::Log::Info("kickAttackCount: {}", kickAttackCount);

    if (attackSp2[1] && sp2AttackCount == 1)
        StartSp2Hit(2);
    else if (attackSp2[2] && sp2AttackCount == 2)
        StartSp2Hit(3);
    else
        ResetSp2Attack();
}

// ---- Trails ----

tv::Routine CharacterControl::EffectNormalAttack(float delay, int32_t number) {
    co_await tv::Wait(delay);
    if (CharacterEffect* effect = EffectOf(GetCharacterEffect)) effect->CreateNormalAttack(number);
}

tv::Routine CharacterControl::EffectSp1Attack(float delay, int32_t number) {
    co_await tv::Wait(delay);
    if (CharacterEffect* effect = EffectOf(GetCharacterEffect)) effect->CreateSp1Attack(number);
}

tv::Routine CharacterControl::EffectSp2Attack(float delay, int32_t number) {
    co_await tv::Wait(delay);
    if (CharacterEffect* effect = EffectOf(GetCharacterEffect)) effect->CreateSp2Attack(number);
}

// ---- Resets ----

void CharacterControl::ResetNormalAttack() {
    normalAttackCount = 0;
    SetAnimInt("attack_normal", 0);
    SetAnimBool("run", false);
    attackNoraml.fill(false);
}

void CharacterControl::ResetSp1Attack() {
    sp1AttackCount = 0;
    SetAnimInt("attack_s1", 0);
    SetAnimBool("run", false);
    attackSp1.fill(false);
    ResetDodgeBack();
}

void CharacterControl::ResetSp2Attack() {
    sp2AttackCount = 0;
    SetAnimInt("attack_s2", 0);
    SetAnimBool("run", false);
    attackSp2.fill(false);
    ResetNormalAttack();
    ResetKick();
}

void CharacterControl::ResetKick() {
    kickAttackCount = 0;
    SetMotion(MotionType::Idle);
    SetRootMotion(false);
    SetAnimInt("kick", 0);
    SetAnimBool("run", false);
    attackKick.fill(false);
    ResetNormalAttack();
    ResetDash();
}

void CharacterControl::ResetDash() {
    buttonDash = false;
    isDash = false;
    SetMotion(MotionType::Idle);
    SetRootMotion(false);
    SetAnimInt("dash", 0);
}

void CharacterControl::ResetDodgeBack() {
    buttonDash = false;
    isDodgeBack = false;
    SetMotion(MotionType::Idle);
    SetRootMotion(false);
    SetAnimInt("dodge", 0);
    ResetNormalAttack();
}

// ---- Helpers ----

// Starting a hit, in this order: counter, parameter, end routine, window, log, trail.
void CharacterControl::StartSwordHit(int32_t hit) {
    const ChainHit* row = RowOf(kSwordHits, hit);
    if (!row) return;
    normalAttackCount = hit;
    SetAnimInt("attack_normal", hit);
    StartChainRoutine(EndAction1(row->endAfter));
    if (HitCollider* box = HitBoxOf(HitCollierControl))
        box->HitActionNormal(row->open, row->close, row->power);
    tv::Log::Warning(row->log);
    StartRoutine(EffectNormalAttack(row->effectDelay, hit - 1));
}

void CharacterControl::StartSp1Hit(int32_t hit) {
    const ChainHit* row = RowOf(kSp1Hits, hit);
    if (!row) return;
    sp1AttackCount = hit;
    SetAnimInt("attack_s1", hit);
    StartChainRoutine(EndActionSp1(row->endAfter));
    if (HitCollider* box = HitBoxOf(HitCollierControl))
        box->HitActionNormal(row->open, row->close, row->power);
    tv::Log::Info(row->log);
    StartRoutine(EffectSp1Attack(row->effectDelay, hit - 1));
}

void CharacterControl::StartSp2Hit(int32_t hit) {
    const ChainHit* row = RowOf(kSp2Hits, hit);
    if (!row) return;
    sp2AttackCount = hit;
    SetAnimInt("attack_s2", hit);
    StartChainRoutine(EndActionSp2(row->endAfter));
    if (HitCollider* box = HitBoxOf(HitCollierControl))
        box->HitActionNormalBig(row->open, row->close, row->power);
    tv::Log::Info(row->log);
    StartRoutine(EffectSp2Attack(row->effectDelay, hit - 1));
}

// The dash and the dodge hurt nobody: the animation carries the hero.
void CharacterControl::StartDash() {
    SetRootMotion(true);
    SetAnimInt("dash", 1);
    StartChainRoutine(EndDash());
}

void CharacterControl::StartDodgeBack() {
    SetRootMotion(true);
    SetAnimInt("dodge", 1);
    StartChainRoutine(EndDodgeBack());
}

// The kick's power is settled when it starts, from the sword flags as they are then.
void CharacterControl::OpenKickWindow(int32_t kick) {
    const KickHit& row = kKicks[kick - 1];
    if (HitCollider* box = HitBoxOf(HitCollierControl))
        box->HitActionNormal(row.open, row.close, SwordOpening() ? row.chainPower : row.plainPower);
}

bool CharacterControl::SwordOpening() const {
    return attackNoraml[0] || attackNoraml[1];
}

// ---- Stranded presses ----
//
// A few orders of presses leave marks that no routine will ever play out: a kick queued
// behind a dash that a third sword press then dropped (or pressed after it, while its
// isDash still stands), a kick queued behind a dodge that hands over to the SP1 chain
// instead, an SP1 press during the kick that a dodge handed over to. Their counters would
// keep the frame update from moving the hero until a zombie's blow cleared them, and in a
// cleared step there is none. So when the last chain routine ends and presses still wait,
// they are dropped. Nothing else changes: a used-up dash press (buttonDash) stays used up
// until the next dash or dodge reset, as it does after a sword chain that ends normally.

void CharacterControl::StartChainRoutine(tv::Routine end) {
    tv::RoutineRecord* started = StartRoutine(std::move(end));
    if (!started) return;
    tv::RoutineRef* slot = nullptr;
    for (tv::RoutineRef& r : chainRoutines)
        if (!r.Running()) slot = &r;
    if (!slot) {
        tv::Log::Error("[CharacterControl] more than {} chain routines at once: one not watched",
                       kMaxChainRoutines);
        return;
    }
    *slot = started;
    if (!chainWatch.Running()) chainWatch = StartRoutine(WatchChains());
}

// A handing-over routine starts the next one before it ends, so the wait goes on until no
// chain routine is left; it then goes on in the step of the last one's end, right after it.
tv::Routine CharacterControl::WatchChains() {
    const auto anyRunning = [this] {
        for (const tv::RoutineRef& r : chainRoutines)
            if (r.Running()) return true;
        return false;
    };
    while (anyRunning())
        co_await tv::AllFinished(chainRoutines);
    if (ChainWaiting()) DropStrandedPresses();
}

void CharacterControl::DropStrandedPresses() {
    tv::Log::Warning("[CharacterControl] presses left with no routine to play them: dropped");
    normalAttackCount = kickAttackCount = sp1AttackCount = sp2AttackCount = 0;
    attackNoraml.fill(false);
    attackKick.fill(false);
    attackSp1.fill(false);
    attackSp2.fill(false);
    buttonAction1 = isDash = isDodgeBack = false;
    for (const char* parameter :
         {"attack_normal", "kick", "attack_s1", "attack_s2", "dash", "dodge"})
        SetAnimInt(parameter, 0);
    SetRootMotion(false);
}

bool CharacterControl::ChainWaiting() const {
    const auto any = [](const auto& flags) {
        for (bool f : flags)
            if (f) return true;
        return false;
    };
    return normalAttackCount != 0 || kickAttackCount != 0 || sp1AttackCount != 0 ||
           sp2AttackCount != 0 || any(attackNoraml) || any(attackKick) || any(attackSp1) ||
           any(attackSp2) || buttonAction1 || isDash || isDodgeBack;
}

}  // namespace game
