/*
 * Plays the visible answer to a blow: a white flash, a recoil of the model, a camera shake and a
 * combo update. Start records the model's parts and rest position, and Strike sets everything
 * going. Update then works out each frame from the stored colours and rest position, not from the
 * previous frame, so errors do not build up. A negative recoilAge_ means no recoil is running;
 * flashOn_ means colours_ holds the colours to put back.
 */
#include "game/characters/HitReaction.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/model/ModelPart.h"
#include "game/characters/CharacterControl.h"
#include "game/stage/CameraShake.h"
#include "game/stage/ComboCounter.h"
#include "game/stage/TorvaneMain.h"

namespace game {

TV_COMPONENT(HitReaction) {
    t.Field("Model", &HitReaction::Model);
    t.Field("FlashSeconds", &HitReaction::FlashSeconds);
    t.Field("RecoilSeconds", &HitReaction::RecoilSeconds);
    t.Field("RecoilDistance", &HitReaction::RecoilDistance);
}

namespace {

constexpr float kWhiteness = 0.85f;  // of the way to white at the flash's start
constexpr float kRecoilPeak = 0.2f;  // share of the recoil spent going back

struct ShakeOf {
    float degrees;
    float seconds;
};

// Indexed by the Weight value, so the rows must stay in that enum's order.
constexpr ShakeOf kHeroShakes[] = {
    {0.35f, 0.14f},  // sword
    {0.6f, 0.2f},    // kick
    {1.0f, 0.3f},    // finisher
    {1.6f, 0.45f},   // special
};
constexpr ShakeOf kHurtShake{0.8f, 0.25f};

bool StartsWith(std::string_view s, std::string_view prefix) {
    // A string shorter than the prefix is safe to pass: substr stops at its end and the comparison
    // is false.
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Works from the animator's state name. "SpTwo1" and "SpOne3" are finishers, but "SpOne1" matches
// nothing and counts as a sword hit, as does any unknown state.
HitReaction::Weight HitReaction::WeightOf(std::string_view state) {
    if (StartsWith(state, "Special")) return Weight::Special;
    if (StartsWith(state, "SpTwo") || state == "Sword4" || state == "SpOne3")
        return Weight::Finisher;
    if (StartsWith(state, "Kick")) return Weight::Kick;
    return Weight::Sword;
}

float HitReaction::ShakeDegrees(Weight weight) {
    return kHeroShakes[static_cast<size_t>(weight)].degrees;
}

void HitReaction::Start() {
    control_ = GetComponent<CharacterControl>();
    if (tv::Transform* model = Model.Get()) {
        modelRest_ = model->localPosition();
        parts_.clear();
        // colours_ is sized to match parts_, because the flash code walks both with one index.
        model->gameObject().GetComponentsInChildren(parts_, true);
        colours_.resize(parts_.size());
    }
}

// Puts colours and position back at once, so a flash or recoil cut short leaves no trace on the
// model.
void HitReaction::OnDisable() {
    EndFlash();
    if (recoilAge_ >= 0) {
        if (tv::Transform* model = Model.Get()) model->SetLocalPosition(modelRest_);
        recoilAge_ = -1;
        recoil_ = {0, 0, 0};
    }
}

void HitReaction::Strike() {
    const CharacterControl* own = control_.Get();
    const bool hero = own && own->IsPlayer;
    // A second blow during a flash must keep the colours saved by the first; saving again would
    // store the whitened ones as the originals.
    if (!flashOn_)
        for (size_t i = 0; i < parts_.size(); ++i)
            colours_[i] = parts_[i]->colour;
    flashOn_ = true;
    flashLeft_ = FlashSeconds;
    Flash(1);
    // The direction is fixed at the moment of the blow and kept for the whole recoil, even if the
    // fighters move or turn.
    away_ = AwayFromBlow();
    recoilAge_ = 0;
    Shake(hero);
    if (ComboCounter* combo = ComboCounter::Instance.Get()) {
        if (hero)
            combo->Break();
        else
            combo->AddHit();
    }
}

void HitReaction::Update() {
    const float dt = world().time().deltaTime();
    if (flashLeft_ > 0) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0)
            EndFlash();
        else
            Flash(flashLeft_ / FlashSeconds);
    }
    if (recoilAge_ < 0) return;
    tv::Transform* model = Model.Get();
    if (!model) return;
    recoilAge_ += dt;
    // The floor of a thousandth of a second avoids dividing by zero when RecoilSeconds is 0.
    const float t = recoilAge_ / std::max(RecoilSeconds, 1e-3f);
    if (t >= 1) {
        recoilAge_ = -1;
        recoil_ = {0, 0, 0};
    } else {
        // Out fast, back slowly.
        const float k =
            t < kRecoilPeak ? t / kRecoilPeak : 1 - (t - kRecoilPeak) / (1 - kRecoilPeak);
        // The curve k * (2 - k) eases near the peak: at t = 0.1, k is 0.5 and the model is already
        // 0.75 of the distance out; at t = 0.2 it is fully out, and at t = 0.6 back to 0.75.
        recoil_ = away_ * (RecoilDistance * k * (2 - k));
    }
    // recoil_ is a world direction but the position is local, so it is turned into the parent's
    // space; otherwise a fighter turned half round would recoil the wrong way. After the last step
    // recoil_ is zero, which lands the model exactly on its rest position.
    const tv::Transform* parent = model->parent();
    model->SetLocalPosition(modelRest_ +
                            (parent ? parent->InverseTransformDirection(recoil_) : recoil_));
}

void HitReaction::Flash(float amount) {
    const float w = kWhiteness * std::clamp(amount, 0.0f, 1.0f);
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Each channel moves part of the way to 1 and alpha is kept: at full amount, 0.2 becomes
        // 0.2 + 0.8 * 0.85 = 0.88.
        const tv::Color& c = colours_[i];
        parts_[i]->colour = {c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, c.a};
    }
}

void HitReaction::EndFlash() {
    if (!flashOn_) return;
    for (size_t i = 0; i < parts_.size(); ++i)
        parts_[i]->colour = colours_[i];
    flashOn_ = false;
    flashLeft_ = 0;
}

void HitReaction::Shake(bool heroStruck) {
    CameraShake* shake = CameraShake::Instance.Get();
    if (!shake) return;
    if (heroStruck) {
        shake->Kick(kHurtShake.degrees, kHurtShake.seconds);
        return;
    }
    // The strength follows the state the hero's animator is in when the blow lands. If any link to
    // it is missing, the sword's shake is used.
    const TorvaneMain* main = TorvaneMain::Instance.Get();
    const CharacterControl* hero = main ? main->GetComponent<CharacterControl>() : nullptr;
    const tv::Animator* animator = hero ? hero->animatorModel.Get() : nullptr;
    const Weight w = animator ? WeightOf(animator->currentState().name) : Weight::Sword;
    const ShakeOf& s = kHeroShakes[static_cast<size_t>(w)];
    shake->Kick(s.degrees, s.seconds);
}

// A zombie is knocked away from the hero; the hero back from the way he faces.
tv::Vec3 HitReaction::AwayFromBlow() const {
    const CharacterControl* own = control_.Get();
    if (own && own->IsPlayer) return {own->IsRight ? -1.0f : 1.0f, 0, 0};
    const TorvaneMain* main = TorvaneMain::Instance.Get();
    // With no direction to go, the recoil runs its time without moving the model; the flash is
    // unaffected.
    if (!main) return {0, 0, 0};
    const float dx = transform().position().x - main->transform().position().x;
    // A zombie at x = 5 with the hero at 3 goes right; one at exactly the hero's x also goes
    // right.
    return {dx >= 0 ? 1.0f : -1.0f, 0, 0};
}

}  // namespace game
