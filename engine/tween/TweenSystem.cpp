/*
 * Runs moves and scale shakes out of a pool of reusable slots. MoveTo and ShakeScale end the
 * object's earlier tween of the same kind, take a slot and fill it in; OnTweenPhase then places
 * each active tween by the time since its start and releases it when done. A slot is either active
 * or on the free list, and its generation goes up at each release, which is how old handles go
 * stale. Starting and advancing read the same clock, frameEndTime.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, TweenSpace*) {
    e.Values({"World", "Local"});
}

// Frame times are sums of frame deltas; read against this slack, a one-second tween at 1/60 s
// frames lands on the sixtieth frame, not the one after.
static constexpr double kTimeSlack = 1e-6;

// Negative, infinite and NaN durations become 0, which makes the tween land the first time the
// tween phase reaches it.
static float CleanDuration(float d) {
    return std::isfinite(d) && d > 0 ? d : 0;
}

TweenSystem::TweenSystem(World& world, size_t capacity) : WorldSystem(world) {
    slots_.resize(capacity);
    free_.reserve(capacity);
    // Handed out from slot 0 up.
    for (size_t i = capacity; i-- > 0;)
        free_.push_back(static_cast<uint32_t>(i));
}

// Growing the pool may move every slot, so take references into slots_ after this call, not
// before. The slot still holds values of its last tween; the caller sets the fields its kind
// reads.
uint32_t TweenSystem::Acquire() {
    if (free_.empty()) {
        // The pool is full: grow it, and the free list with it so that releasing never
        // allocates.
        slots_.emplace_back();
        free_.reserve(slots_.size());
        free_.push_back(static_cast<uint32_t>(slots_.size() - 1));
    }
    const uint32_t slot = free_.back();
    free_.pop_back();
    slots_[slot].active = true;
    ++active_;
    return slot;
}

// Dropping the handler also frees whatever it captured, and the new generation makes handles to
// the ended tween read as not running.
void TweenSystem::Release(uint32_t slot) {
    Tween& t = slots_[slot];
    t.active = false;
    t.target.Reset();
    t.onComplete = nullptr;
    ++t.generation;
    free_.push_back(slot);
    --active_;
}

void TweenSystem::Stop(uint32_t slot) {
    Tween& t = slots_[slot];
    // A shake leaves the scale somewhere in mid-bounce, so its own scale goes back; a stopped move
    // stays where it got to.
    if (Transform* tr = t.target.Get(); tr && t.kind == Kind::Shake) tr->SetLocalScale(t.from);
    Release(slot);
}

// Scans the whole pool. A tween whose target is gone matches nothing here and keeps its slot until
// the tween phase releases it.
int64_t TweenSystem::Find(Kind kind, const Transform& t) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Tween& tw = slots_[i];
        if (tw.active && tw.kind == kind && tw.target.Get() == &t) return static_cast<int64_t>(i);
    }
    return -1;
}

TweenHandle TweenSystem::MoveTo(Object& object, const Vec3& target, float duration, Ease ease,
                                TweenSpace space, std::function<void()> onComplete) {
    if (object.destroyed()) return {};
    Transform& tr = object.transform();
    // Release rather than Stop is enough for a move, as there is nothing to put back. The new move
    // starts from the position the old one reached.
    if (const int64_t old = Find(Kind::Move, tr); old >= 0) Release(static_cast<uint32_t>(old));
    const uint32_t slot = Acquire();
    Tween& t = slots_[slot];
    t.kind = Kind::Move;
    t.target = &tr;
    // Start and target must be in the same space, since Apply blends between them and writes the
    // result back in that space.
    t.from = space == TweenSpace::World ? tr.position() : tr.localPosition();
    t.to = target;
    t.start = world().time().frameEndTime();
    t.duration = CleanDuration(duration);
    t.ease = ease;
    t.space = space;
    t.onComplete = std::move(onComplete);
    return Handle(slot);
}

TweenHandle TweenSystem::ShakeScale(Object& object, const Vec3& amplitude, float duration) {
    if (object.destroyed()) return {};
    Transform& tr = object.transform();
    Vec3 ownScale = tr.localScale();
    if (const int64_t old = Find(Kind::Shake, tr); old >= 0) {
        // The current scale may be in mid-bounce; taking it as the object's own would leave the
        // object, say, at 1.2 instead of 1 for good.
        ownScale = slots_[old].from;
        Release(static_cast<uint32_t>(old));
    }
    const uint32_t slot = Acquire();
    Tween& t = slots_[slot];
    t.kind = Kind::Shake;
    t.target = &tr;
    t.from = ownScale;
    t.to = amplitude;
    t.start = world().time().frameEndTime();
    t.duration = CleanDuration(duration);
    return Handle(slot);
}

void TweenSystem::Cancel(Object& object) {
    const Transform& tr = object.transform();
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].target.Get() == &tr) Stop(static_cast<uint32_t>(i));
}

void TweenSystem::Cancel(TweenHandle handle) {
    if (IsRunning(handle)) Stop(handle.slot);
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
    // A default handle has the largest possible slot number, so it fails here before any slot is
    // read.
    if (handle.slot >= slots_.size()) return false;
    const Tween& t = slots_[handle.slot];
    return t.active && t.generation == handle.generation && t.target.Get();
}

bool TweenSystem::IsTweening(const Object& object) const {
    return Find(Kind::Move, object.transform()) >= 0 || Find(Kind::Shake, object.transform()) >= 0;
}

void TweenSystem::Apply(Tween& tween, Transform& t, double elapsed, bool done) const {
    // A duration of 0 counts as complete, which also avoids dividing by it.
    const double progress = tween.duration > 0 ? elapsed / tween.duration : 1;
    if (tween.kind == Kind::Shake) {
        // The absolute sine peaks ten times a second and never goes negative, so the scale moves
        // only to the amplitude's side. In a one-second shake, at 0.05 s the sine is 1 and the
        // fade 0.95, which adds 95% of the amplitude.
        const double bounce = std::abs(std::sin(std::numbers::pi * kShakeFrequency * elapsed));
        const auto k = static_cast<float>(bounce * (1 - progress));
        t.SetLocalScale(done ? tween.from : tween.from + tween.to * k);
        return;
    }
    const Vec3 p =
        done ? tween.to
             : glm::mix(tween.from, tween.to, EaseValue(tween.ease, static_cast<float>(progress)));
    if (tween.space == TweenSpace::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

void TweenSystem::OnTweenPhase() {
    const double now = world().time().frameEndTime();
    // By index: a completion handler may start tweens and grow the pool.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Tween& tween = slots_[i];
        if (!tween.active) continue;
        Transform* t = tween.target.Get();
        if (!t) {
            // The object has gone, so the tween ends without calling its handler.
            Release(static_cast<uint32_t>(i));
            continue;
        }
        const double elapsed = now - tween.start;
        const bool done = elapsed + kTimeSlack >= tween.duration;
        Apply(tween, *t, elapsed, done);
        if (!done) continue;
        // The handler is moved out and the slot released before the call, so the handler sees its
        // own tween as ended and may start another, even in this slot. If the pool grows
        // meanwhile, the reference above dangles, so nothing may use it after the call.
        std::function<void()> onComplete = std::move(tween.onComplete);
        Release(static_cast<uint32_t>(i));
        if (onComplete) onComplete();
    }
}

}  // namespace tv
