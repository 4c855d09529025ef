// Contacts: which pairs began to touch in the last step, and telling both objects.
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace tv {

namespace {

// Bullet keeps contact points a little beyond touching. A pair begins to touch only when its
// closest point is within this; after that it goes on for as long as Bullet keeps points,
// so a body resting on the ground does not touch it anew with every wobble.
constexpr btScalar kTouching = 0.002f;

uint64_t KeyOf(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

}  // namespace

// One switched off (a hero's mover during a cut-scene) still makes its character.
const Component* PhysicsWorld::CharacterOf(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyed()) continue;
            if (dynamic_cast<const PhysicsBody*>(c.get()) ||
                dynamic_cast<const CapsuleMover*>(c.get()))
                return c.get();
        }
    }
    return nullptr;
}

// A pair touching in this step: new when it did not touch in the last one. A pair found
// through several manifolds (a body of several volumes) counts once.
void PhysicsWorld::Touching(int32_t sa, int32_t sb, bool touching) {
    const PhysicsCollider& a = colliders_[sa];
    const PhysicsCollider& b = colliders_[sb];
    const uint64_t key = KeyOf(a.serial, b.serial);
    ContactMemory::Entry* e = memory_.Find(key);
    if (e && e->step + 1 >= stepCount_) {
        e->step = stepCount_;
        return;
    }
    if (!touching) return;
    if (!e) e = &memory_.Insert(key);
    e->step = stepCount_;
    e->silent = a.SameCharacterAs(b);
    if (e->silent) return;
    const bool aLow = a.serial < b.serial;
    entered_.push_back({key, aLow ? sa : sb, aLow ? sb : sa, a.trigger || b.trigger});
}

void PhysicsWorld::FindContacts() {
    entered_.clear();
    for (const BulletScene::Overlap& o : bt_->dispatcher.boxOverlaps)
        if (o.slotA >= 0 && o.slotB >= 0) Touching(o.slotA, o.slotB, true);
    btDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const int32_t sa = m.getBody0()->getUserIndex();
        const int32_t sb = m.getBody1()->getUserIndex();
        if (sa < 0 || sb < 0) continue;
        btScalar closest = m.getContactPoint(0).getDistance();
        for (int p = 1; p < points; ++p)
            closest = std::min(closest, m.getContactPoint(p).getDistance());
        Touching(sa, sb, closest <= kTouching);
    }
    // Told in the order the colliders were added, whatever order Bullet keeps its pairs in.
    std::sort(entered_.begin(), entered_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    memory_.Sweep(stepCount_);
}

bool PhysicsWorld::Live(int32_t slot, uint32_t serial) const {
    return slot >= 0 && size_t(slot) < colliders_.size() &&
           colliders_[slot].kind != PhysicsCollider::Kind::Free &&
           colliders_[slot].serial == serial;
}

// Callbacks may switch volumes off, destroy objects or add new ones; every contact checks
// that both of its colliders are still the ones that touched before telling anyone.
void PhysicsWorld::DispatchEntered() {
    for (size_t i = 0; i < entered_.size(); ++i) {
        const ContactPair p = entered_[i];
        const auto low = static_cast<uint32_t>(p.key >> 32);
        const auto high = static_cast<uint32_t>(p.key & 0xffffffffu);
        if (!Live(p.slotA, low) || !Live(p.slotB, high)) continue;
        Object& a = colliders_[p.slotA].owner->gameObject();
        Object& b = colliders_[p.slotB].owner->gameObject();
        Tell(a, b, p.trigger);
        if (!Live(p.slotA, low) || !Live(p.slotB, high)) continue;
        Tell(b, a, p.trigger);
    }
}

void PhysicsWorld::Tell(Object& receiver, Object& other, bool trigger) {
    const auto& components = receiver.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (trigger)
            c->OnTriggerEnter(other);
        else
            c->OnCollisionEnter(other);
        if (receiver.destroyed() || other.destroyed()) return;
    }
}

}  // namespace tv
