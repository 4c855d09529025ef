// One frame of an animator: choose the state, cross-fade, advance the clip, move the
// character by root motion and pose the parts. Nothing here allocates.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleMover.h"

namespace tv {

void Animator::Tick(float deltaTime) {
    if (!Bind()) return;
    const float step = deltaTime * std::max(speed, 0.0f);
    const int wanted = Choose();
    // There is no earlier pose worth fading from after a bind or an enable, so the state starts at
    // full weight.
    if (snap_ || state_ < 0) {
        Enter(wanted, false);
        snap_ = false;
    } else if (wanted != state_) {
        Enter(wanted, true);
    }
    const Vec3 moved = Advance(step);
    if (FinishedOnce()) {
        spent_[state_] = 1;
        ++spentCount_;
        // The state just marked spent is passed over by the rules, so its successor begins in this
        // same frame, while moved still carries the finished state's motion. If the choice is that
        // state again, as its default, it holds its last pose.
        const int next = Choose();
        if (next != state_) Enter(next, true);
    }
    if (applyRootMotion && moved != Vec3(0)) MoveBy(moved);
    if (dirty_) Pose();
}

bool Animator::Holds(const AnimRule& rule) const {
    for (const AnimCondition& c : rule.when)
        if (values_[c.parameter] != c.value) return false;
    return true;
}

// The first rule that holds, passing over spent one-shots; the default when none does.
// While some one-shot is spent every rule is looked at, to learn which ones still ask for it.
int Animator::Choose() {
    const bool anySpent = spentCount_ > 0;
    // A new serial makes every older mark in demanded_ stale without clearing the array.
    if (anySpent) ++chooseSerial_;
    int chosen = -1;
    for (const AnimRule& rule : controller_->rules) {
        if (!Holds(rule)) continue;
        // Say the rules for states 2 and 1 both hold, in that order, and 2 is spent: 2 is marked
        // as still asked for and 1 is chosen. Once the rule for 2 stops holding, its mark stays
        // old and ReleaseSpent lets it play again.
        if (spent_[rule.state]) {
            demanded_[rule.state] = chooseSerial_;
            continue;
        }
        if (chosen < 0) chosen = rule.state;
        if (!anySpent) break;
    }
    if (chosen < 0) chosen = controller_->defaultState;
    if (anySpent) {
        // Matters when the default is itself a spent one-shot, which no rule can choose: the mark
        // keeps it spent while it is the choice, instead of letting it finish anew every frame.
        demanded_[chosen] = chooseSerial_;
        ReleaseSpent();
    }
    return chosen;
}

void Animator::ReleaseSpent() {
    for (size_t s = 0; s < spent_.size(); ++s) {
        if (spent_[s] && demanded_[s] != chooseSerial_) {
            spent_[s] = 0;
            --spentCount_;
        }
    }
}

// Advance stops a non-looping clip exactly at its length, so the comparison comes true at the end.
// The spent test keeps spentCount_ from counting one state twice.
bool Animator::FinishedOnce() const {
    const AnimState& s = controller_->states[state_];
    return s.once && !spent_[state_] && time_ >= controller_->clips[s.clip].length;
}

void Animator::Enter(int state, bool fade) {
    const float duration = controller_->states[state].fade;
    fading_ = fade && duration > 0;
    if (fading_) {
        // pose_ holds the blended result of a fade still under way, so a fade that interrupts
        // another starts from what is on screen.
        std::copy(pose_.begin(), pose_.end(), from_.begin());
        fromVelocity_ = velocity_;
        fadeElapsed_ = 0;
        fadeDuration_ = duration;
    }
    state_ = state;
    time_ = 0;
    laps_ = 0;
    dirty_ = true;
    ResolveMissingParts();
    if (world().trace().Enabled())
        world().trace().Write("anim",
                              fmt::format("{} {}", ObjectPath(), controller_->states[state].name));
}

// Returns how far root motion carries the object this frame, in its local frame.
Vec3 Animator::Advance(float step) {
    const AnimState& s = controller_->states[state_];
    const float length = controller_->clips[s.clip].length;
    const float advance = step * s.speed;
    if (advance > 0) {
        const float before = time_;
        time_ += advance;
        if (!s.loop) {
            time_ = std::min(time_, length);
        } else if (length <= 0) {
            time_ = 0;
        } else if (time_ >= length) {
            // A long frame may pass several laps: with length 2 and time_ 5, laps is 2 and time_
            // becomes 1. The max stops rounding from leaving time_ slightly negative.
            const float laps = std::floor(time_ / length);
            time_ = std::max(time_ - laps * length, 0.0f);
            laps_ += static_cast<int>(laps);
        }
        dirty_ = dirty_ || time_ != before;
    }
    float w = 1;
    // Fades run on step, not advance, so the state's own speed does not change how long they take.
    if (fading_ && step > 0) {
        fadeElapsed_ += step;
        dirty_ = true;
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    // Enter starts a fade only with a duration above 0, so the division is sound. At 0.05 of 0.2
    // seconds w is 0.25, and a root speed going from 4 to 0 is then 3.
    if (fading_) w = fadeElapsed_ / fadeDuration_;
    const Vec3 target = controller_->clips[s.clip].rootMotion * s.speed;
    velocity_ = fading_ ? glm::mix(fromVelocity_, target, w) : target;
    return velocity_ * step;
}

// The clip's motion is in the model's frame, wherever the moved object sits.
void Animator::MoveBy(const Vec3& localDelta) {
    const Vec3 delta = transform().rotation() * localDelta;
    Transform* target = rootMotionTarget.Get();
    if (!target) target = &transform();
    CapsuleMover* mover = target->gameObject().GetComponent<CapsuleMover>();
    if (mover && mover->isActiveAndEnabled())
        mover->Move(delta);
    else
        target->SetPosition(target->position() + delta);
}

void Animator::Pose() {
    const AnimState& s = controller_->states[state_];
    controller_->clips[s.clip].Sample(time_, s.loop, rest_, pose_);
    if (fading_) {
        const float w = fadeElapsed_ / fadeDuration_;
        for (size_t i = 0; i < pose_.size(); ++i)
            pose_[i] = BlendPoses(from_[i], pose_[i], w);
    }
    const std::vector<uint8_t>& channels = controller_->partChannels;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Transform* part = parts_[i].Get();
        if (!part) continue;
        const PartPose& p = pose_[i];
        // Channels without a bit are left alone: a value of 3 writes position and rotation but not
        // scale.
        if (channels[i] & kChannelPosition) part->SetLocalPosition(p.position);
        if (channels[i] & kChannelRotation) part->SetLocalRotation(p.rotation);
        if (channels[i] & kChannelScale) part->SetLocalScale(p.scale);
    }
    dirty_ = false;
}

}  // namespace tv
