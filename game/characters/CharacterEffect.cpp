/*
 * Turns attack, hit, blast and potion calls into spawned effect objects and sounds. The chain
 * methods check the hit number against their list and go through SpawnTrail, which handles facing;
 * the others place their effect directly. Spawn creates the objects and gives null when there is
 * nothing to show, and effects with a fixed lifetime are handed to a DestroyEffect routine. Chain
 * and special methods do nothing without the CharacterControl link, while hit, blast and potion
 * work without it.
 */
#include "game/characters/CharacterEffect.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/HitReaction.h"
#include "game/services/TzSoundManager.h"

namespace game {

TV_COMPONENT(CharacterEffect) {
    t.Field("NormalAttack", &CharacterEffect::NormalAttack);
    t.Field("Special1", &CharacterEffect::Special1);
    t.Field("Special2", &CharacterEffect::Special2);
    t.Field("Special3", &CharacterEffect::Special3);
    t.Field("Hit", &CharacterEffect::Hit);
    t.Field("Bomb", &CharacterEffect::Bomb);
    t.Field("Sp1Attack", &CharacterEffect::Sp1Attack);
    t.Field("Sp2Attack", &CharacterEffect::Sp2Attack);
    t.Field("PotionHealth", &CharacterEffect::PotionHealth);
    t.Field("GetCharacterControl", &CharacterEffect::GetCharacterControl);
    t.Field("IsZombie", &CharacterEffect::IsZombie);
    t.Field("Blood", &CharacterEffect::Blood);
}

namespace {

// Where the trails of the chains sit ahead of the fighter, and how high.
constexpr float kTrailAhead = 0.7f;
constexpr float kTrailHeight = 1.0f;
constexpr float kLastSwordHeight = 0.7f;
constexpr float kSp1FirstHeight = 0.7f;
constexpr float kSp1LaterHeight = 0.9f;
constexpr float kSp2LastAhead = 0.4f;
constexpr float kEffectHeight = 1.0f;
constexpr float kPotionGlowHeight = 0.8f;

// Hit numbers count from 0: with four templates, 0 to 3 pass, while -1 and 4 fail and the caller
// returns with neither trail nor sound.
bool InList(const std::vector<tv::TemplateRef>& list, int32_t number) {
    return number >= 0 && static_cast<size_t>(number) < list.size();
}

}  // namespace

// ---- Chains ----

void CharacterEffect::CreateNormalAttack(int32_t number) {
    // Checked before Owner(), so a number outside the list returns without logging a missing link.
    if (!InList(NormalAttack, number)) return;
    const CharacterControl* owner = Owner();
    if (!owner) return;
    // The last sword hit is a low sweep out in front; the others swing over the fighter.
    if (number == 3)
        SpawnTrail(NormalAttack, number, kTrailAhead, kLastSwordHeight);
    else
        SpawnTrail(NormalAttack, number, 0, kTrailHeight);
    if (owner->IsPlayer) Play(SoundType::SwordSwing);
}

void CharacterEffect::CreateSp1Attack(int32_t number) {
    if (!InList(Sp1Attack, number) || !Owner()) return;
    // From number 3 on, the trail stays at the fighter's own height; 0 uses 0.7, and 1 and 2 use
    // 0.9.
    float height = Own().y;
    if (number == 0)
        height = kSp1FirstHeight;
    else if (number <= 2)
        height = kSp1LaterHeight;
    SpawnTrail(Sp1Attack, number, kTrailAhead, height);
    Play(number == 2 ? SoundType::TorvaneSP1Attack3 : SoundType::TorvaneSP1Attack1_2);
}

void CharacterEffect::CreateSp2Attack(int32_t number) {
    if (!InList(Sp2Attack, number) || !Owner()) return;
    // Number 0 lands 0.7 ahead and number 2 lands 0.4 ahead; the rest are centred on the fighter.
    float ahead = 0;
    if (number == 0)
        ahead = kTrailAhead;
    else if (number == 2)
        ahead = kSp2LastAhead;
    SpawnTrail(Sp2Attack, number, ahead, kTrailHeight);
    Play(SoundType::TorvaneSP2Attack);
}

// The index is used unchecked, so callers must pass it through InList first. With the fighter at x
// = 5 and ahead = 0.7, the trail lands at 5.7 facing right and at 4.3 facing left.
void CharacterEffect::SpawnTrail(const std::vector<tv::TemplateRef>& list, int32_t number,
                                 float ahead, float height) {
    const bool right = FacingRight();
    const tv::Vec3 own = Own();
    const tv::Vec3 at{right ? own.x + ahead : own.x - ahead, height, own.z};
    tv::Object* trail = Spawn(list[static_cast<size_t>(number)], at);
    if (trail && !right) trail->transform().Rotate({0, 180, 0});
}

// ---- Special skills ----

void CharacterEffect::CreateSpecial1() {
    const CharacterControl* owner = Owner();
    if (!owner) return;
    const tv::Vec3 own = Own();
    if (tv::Object* fx = Spawn(Special1, {own.x, kEffectHeight, own.z})) {
        // Replaces the template's rotation with the fighter's, so the effect points the way he is
        // turned.
        fx->transform().SetRotation(transform().rotation());
        StartRoutine(DestroyEffect(fx, kSpecialLifetime));
    }
    if (owner->IsPlayer) Play(SoundType::TorvaneSP1);
}

void CharacterEffect::CreateSpecial2() {
    const CharacterControl* owner = Owner();
    if (!owner) return;
    if (tv::Object* fx = Spawn(Special2, Own())) {
        fx->transform().SetRotation(transform().rotation());
        StartRoutine(DestroyEffect(fx, kSpecialLifetime));
    }
    if (owner->IsPlayer) StartRoutine(SoundSpecial2());
}

void CharacterEffect::CreateSpecial3() {
    const CharacterControl* owner = Owner();
    if (!owner) return;
    if (tv::Object* fx = Spawn(Special3, Own())) {
        fx->transform().SetRotation(transform().rotation());
        StartRoutine(DestroyEffect(fx, kSpecialLifetime));
    }
    if (owner->IsPlayer) Play(SoundType::TorvaneSP3);
}

// The first swing sounds at once and the last after nine gaps of 0.05, at about 0.45 seconds.
tv::Routine CharacterEffect::SoundSpecial2() {
    // A flurry of swings while the second special spins.
    for (int i = 0; i < kSpecial2Swings; ++i) {
        Play(SoundType::SwordSwing);
        co_await tv::Wait(kSpecial2SwingGap);
    }
}

// ---- Hits, blast, potion ----

void CharacterEffect::CreateHit() {
    // Comes before the template check, so a fighter with no Hit effect still flashes and recoils.
    // That same check also ends the call before any blood.
    if (HitReaction* reaction = GetComponent<HitReaction>()) reaction->Strike();
    if (!Hit) return;
    const tv::Vec3 own = Own();
    const tv::Vec3 at{own.x, kEffectHeight, own.z};
    SpawnTimed(Hit, at, kHitLifetime);
    if (IsZombie && !Blood.empty()) {
        const int pick = world().random().Range(0, static_cast<int>(Blood.size()));
        SpawnTimed(Blood[static_cast<size_t>(pick)], at, kHitLifetime);
    }
}

void CharacterEffect::CreateBomb() {
    const tv::Vec3 own = Own();
    // Placed at ground level whatever the fighter's own height. The sound below plays even if no
    // template is set.
    SpawnTimed(Bomb, {own.x, 0, own.z}, kBombLifetime);
    Play(SoundType::Bomb);
}

void CharacterEffect::CreatePotionHealth() {
    const tv::Vec3 own = Own();
    if (tv::Object* glow = Spawn(PotionHealth, {own.x, kPotionGlowHeight, own.z})) {
        // The glow rises around the fighter and goes where he goes.
        glow->transform().SetParent(&transform(), true);
        StartRoutine(DestroyEffect(glow, kPotionLifetime));
    }
    Play(SoundType::GetPotion);
}

// Holds a Ref rather than a bare pointer because the effect may be gone before the delay ends;
// Get() is then null and there is nothing left to destroy.
tv::Routine CharacterEffect::DestroyEffect(tv::Ref<tv::Object> effect, float delay) {
    tv::Log::Info(">>> DestroyEffect in");
    co_await tv::Wait(delay);
    tv::Log::Info(">>> DestroyEffect - run");
    if (tv::Object* fx = effect.Get()) world().DestroyNow(fx);
}

// ---- Helpers ----

const CharacterControl* CharacterEffect::Owner() {
    if (const CharacterControl* owner = GetCharacterControl.Get()) return owner;
    // The object's name is part of the key, so fighters with different names each get their own
    // message.
    const std::string where = gameObject().name() + ".GetCharacterControl";
    tv::Log::ErrorOnce("CharacterEffect:" + where,
                       "[CharacterEffect] " + where + " is not set: its effects are skipped");
    return nullptr;
}

bool CharacterEffect::FacingRight() {
    // Reads the link directly, so a missing one means facing right and logs nothing here.
    const CharacterControl* owner = GetCharacterControl.Get();
    return !owner || owner->IsRight;
}

// Leaves the rotation alone: SpawnTrail turns it further and the specials overwrite it. An unset
// template and a failed instantiation both give null, so every caller tests the result before
// using it.
tv::Object* CharacterEffect::Spawn(const tv::TemplateRef& effect, const tv::Vec3& position) {
    if (!effect) return nullptr;
    tv::Object* fx = world().Instantiate(effect);
    if (!fx) return nullptr;
    fx->transform().SetPosition(position);
    fx->transform().SetLocalScale({1, 1, 1});
    return fx;
}

void CharacterEffect::SpawnTimed(const tv::TemplateRef& effect, const tv::Vec3& position,
                                 float lifetime) {
    if (tv::Object* fx = Spawn(effect, position)) StartRoutine(DestroyEffect(fx, lifetime));
}

tv::Vec3 CharacterEffect::Own() const {
    return transform().position();
}

void CharacterEffect::Play(SoundType type) {
    // Without a sound manager the effects still appear, silently.
    if (TzSoundManager* sound = TzSoundManager::Instance.Get()) sound->PlaySound(type);
}

}  // namespace game
