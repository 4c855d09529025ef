/*
 * Turns the live scene into plain values the bot can read once a frame. Read takes the hero and
 * the area first; only if that succeeds does it walk the world's objects, because the walk must
 * know which character is the hero. Zombies, potions and blasts are rebuilt from nothing on each
 * Read, while the corpse list lives on between reads, since a death is dated by remembering when
 * the body was first seen.
 */
#include "game/autoplay/StageView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/Potion.h"
#include "game/characters/ZombieModify.h"
#include "game/stage/CharacterFollow.h"
#include "game/stage/GameMain.h"

namespace game {

namespace {

constexpr size_t kRoomFor = 64;

tv::Vec2 Ground(const tv::Vec3& p) {
    return {p.x, p.z};
}

// An empty reference, a destroyed object and one that is inactive in the hierarchy all count as
// not shown.
bool Shown(const tv::Ref<tv::Object>& object) {
    const tv::Object* o = object.Get();
    return o && !o->destroyed() && o->activeInHierarchy();
}

}  // namespace

StageView::StageView() {
    zombies_.reserve(kRoomFor);
    potions_.reserve(kRoomFor);
    blasts_.reserve(kRoomFor);
    corpses_.reserve(kRoomFor);
}

StageView::Hero StageView::HeroOf(const CharacterControl& c) {
    Hero h;
    const tv::Transform& t = c.transform();
    h.at = Ground(t.position());
    const tv::Vec2 f = Ground(t.forward());
    const float length = glm::length(f);
    // A hero facing straight up or down has no direction on the ground: he keeps the default
    // facing (1, 0) instead of being divided by almost nothing.
    if (length > 1e-4f) h.facing = f / length;
    h.energy = c.Enegy;
    h.full = std::max(1, c.EnegyInit);
    h.motion = c.motionType;
    // The counters are the chains' animator parameters: the blow he is seen to play.
    h.sword = c.normalAttackCount;
    h.kick = c.kickAttackCount;
    h.sp1 = c.sp1AttackCount;
    h.sp2 = c.sp2AttackCount;
    h.dodgeQueued = c.isDodgeBack;
    h.dashTaken = c.buttonDash;
    h.skill = c.buttonAction2 || c.buttonAction3 || c.buttonAction4;
    h.busy = c.buttonAction1 || h.skill || h.sword > 0 || h.kick > 0 || h.sp1 > 0 || h.sp2 > 0;
    return h;
}

bool StageView::Read(tv::World& world, double now) {
    zombies_.clear();
    potions_.clear();
    blasts_.clear();
    if (!ReadHero()) {
        // The dates go too, so a body still lying there at the next good read is dated afresh.
        // hero_ and area_ keep their last values, so they are current only after a true result.
        corpses_.clear();
        return false;
    }
    ReadObjects(world, now);
    return true;
}

bool StageView::ReadHero() {
    const GameMain* stage = GameMain::Instance.Get();
    if (!stage || !stage->StepAreaStart || !stage->StepAreaEnd) return false;
    tv::Object* heroObject = stage->Torvane.Get();
    if (!heroObject || heroObject->destroyed() || !heroObject->activeInHierarchy()) return false;
    const CharacterControl* c = heroObject->GetComponent<CharacterControl>();
    if (!c || !c->IsPlayer || !c->IsUpdate || c->IsDie()) return false;
    heroControl_ = c;

    hero_ = HeroOf(*c);

    area_.left = stage->StepAreaStart->transform().position().x;
    area_.right = stage->StepAreaEnd->transform().position().x;
    area_.nearZ = stage->AreaStartZ();
    area_.farZ = stage->AreaEndZ();
    area_.arrow = Shown(stage->Arrow);
    area_.paused = stage->IsPopupPause;
    area_.gameOver = Shown(stage->GameOver);
    return true;
}

void StageView::ReadObjects(tv::World& world, double now) {
    // Mark and sweep: every corpse starts unseen, NoteCorpse marks those met in the walk, and the
    // rest are erased at the end.
    for (Corpse& corpse : corpses_)
        corpse.seen = false;
    // The pursuit steps once a frame.
    const double delta = world.time().deltaTime();
    // Speed is a step per frame, so the frame rate makes it a pace: 0.05 at a delta of 0.02 s
    // gives 0.05 * 50 = 2.5 units a second. A delta of zero gives a rate of 0.
    const float framesPerSecond = delta > 0 ? static_cast<float>(1.0 / delta) : 0.f;
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (object->GetComponent<Potion>()) {
            potions_.push_back(Ground(object->transform().position()));
            continue;
        }
        const CharacterControl* c = object->GetComponent<CharacterControl>();
        if (!c || c == heroControl_ || c->IsPlayer) continue;
        if (!c->IsDie())
            AddZombie(*c, framesPerSecond);
        else if (c->IsInfected)
            NoteCorpse(*c, now);
    }
    ForgetUnseenCorpses();
}

void StageView::AddZombie(const CharacterControl& zombie, float framesPerSecond) {
    Zombie z;
    if (const CharacterFollow* follow = zombie.characterFollow.Get()) {
        z.speed = follow->Speed * framesPerSecond;
        z.stops = follow->NearMax;
    }
    if (const ZombieModify* looks = zombie.GetComponent<ZombieModify>())
        z.immuneSwing = looks->AttackType == 2 || looks->AttackType == 3;
    z.at = Ground(zombie.transform().position());
    z.kind = zombie.zombieType;
    z.motion = zombie.motionType;
    z.energy = zombie.Enegy;
    z.entering = zombie.IsDrop || zombie.IsWake || zombie.IsUnderGround;
    z.guarding = z.motion == MotionType::Action3 || z.motion == MotionType::Action4;
    // Guarding implies swinging; Action2 is the swing without the guard.
    z.swinging = z.guarding || z.motion == MotionType::Action2;
    zombies_.push_back(z);
}

void StageView::NoteCorpse(const CharacterControl& zombie, double now) {
    auto it = std::find_if(corpses_.begin(), corpses_.end(),
                           [&](const Corpse& c) { return c.who == &zombie; });
    if (it == corpses_.end()) {
        corpses_.push_back({&zombie, now, true});
        // push_back may have moved the storage, so the iterator is taken anew.
        it = corpses_.end() - 1;
    }
    it->seen = true;
    // First seen dead at 10.0 and read at 11.5, it bursts in 10.0 + 2.2 - 11.5 = 0.7 seconds;
    // after 12.2 the value is negative.
    blasts_.push_back({Ground(zombie.transform().position()), it->diedAt + kBlastAfter - now});
}

void StageView::ForgetUnseenCorpses() {
    // A corpse no longer seen is gone; its address may be reused by a zombie made later.
    corpses_.erase(
        std::remove_if(corpses_.begin(), corpses_.end(), [](const Corpse& c) { return !c.seen; }),
        corpses_.end());
}

}  // namespace game
