#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace tv {

TV_COMPONENT(Timeline) {
    t.Field("actions", &Timeline::actions);
    t.Field("playOnStart", &Timeline::playOnStart);
    t.Method("Play", &Timeline::Play);
    t.Method("Stop", &Timeline::Stop);
}

namespace {

constexpr const char* kRoutineName = "Timeline";
// Frame starts are sums of frame lengths: an action due "now" may read a hair in the future.
constexpr double kTimeTolerance = 1e-6;

// Where the action sorts: a broken time (NaN, infinite) counts as 0.
double SortTime(const TimelineAction& a) {
    return std::isfinite(a.time) ? a.time : 0.0;
}

// How long after the start it runs: a negative time means at once.
double StartOffset(const TimelineAction& a) {
    return std::max(SortTime(a), 0.0);
}

}  // namespace

void Timeline::Start() {
    if (playOnStart) Play();
}

void Timeline::OnDisable() {
    Stop();
}

void Timeline::Play() {
    Stop();
    if (!isActiveAndEnabled()) return;
    order_.resize(actions.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        return SortTime(actions[a]) < SortTime(actions[b]);
    });
    playing_ = true;
    done_ = 0;
    StartRoutine(kRoutineName, Run(run_, world().time().time()));
}

void Timeline::Stop() {
    ++run_;
    playing_ = false;
    StopRoutine(kRoutineName);
}

Routine Timeline::Run(uint32_t run, double start) {
    // An action may stop, restart or destroy this timeline; the routine then finishes the
    // step it is in, so it must not touch what it no longer owns.
    const Ref<Timeline> self = this;
    for (size_t k = 0; k < order_.size(); ++k) {
        const size_t index = order_[k];
        if (index >= actions.size()) continue;  // the list shrank under a running scene
        const double wait = start + StartOffset(actions[index]) - world().time().time();
        if (wait > kTimeTolerance) co_await Wait(wait);
        if (index >= actions.size()) continue;  // ... or shrank while it waited
        Execute(index);
        if (!self || run_ != run) co_return;
        ++done_;
    }
    playing_ = false;
}

void Timeline::Execute(size_t index) {
    const TimelineAction& a = actions[index];
    switch (a.kind) {
        case TimelineActionKind::Activate:
            if (Object* o = a.object.Get())
                o->SetActive(a.active);
            else
                ReportMissing(index, "object");
            return;
        case TimelineActionKind::Move:
            RunMove(a, index);
            return;
        case TimelineActionKind::AnimatorBool:
            if (Animator* anim = a.animator.Get())
                anim->SetBool(a.parameter, a.boolValue);
            else
                ReportMissing(index, "animator");
            return;
        case TimelineActionKind::AnimatorInt:
            if (Animator* anim = a.animator.Get())
                anim->SetInteger(a.parameter, a.intValue);
            else
                ReportMissing(index, "animator");
            return;
        case TimelineActionKind::PlaySound:
            if (AudioPlayer* p = a.player.Get()) {
                if (!a.clip.empty()) p->SetClip(a.clip);
                p->Play();
            } else {
                ReportMissing(index, "player");
            }
            return;
        case TimelineActionKind::Call:
            // As a button calls it: a binding whose component is gone reports and moves on.
            if (!a.call.Invoke()) ReportMissing(index, "call");
            return;
    }
}

void Timeline::RunMove(const TimelineAction& a, size_t index) {
    Transform* t = a.transform.Get();
    if (!t) {
        ReportMissing(index, "transform");
        return;
    }
    if (TweenSystem* tweens = world().GetSystem<TweenSystem>()) {
        tweens->MoveTo(t->gameObject(), a.position, std::max(a.duration, 0.0f), a.ease);
        return;
    }
    // A world without tweens still ends the scene with everyone where it put them.
    Log::WarningOnce("timeline-no-tweens:" + gameObject().Path(),
                     "[Timeline] " + gameObject().Path() + ": the world has no tween system; " +
                         "moves jump to their end");
    t->SetPosition(a.position);
}

void Timeline::ReportMissing(size_t index, const char* what) const {
    const std::string path = gameObject().Path();
    const std::string number = std::to_string(index);
    Log::WarningOnce("timeline-target:" + path + ":" + number,
                     "[Timeline] " + path + ": Timeline.actions[" + number + "] (" +
                         TimelineActionKindName(actions[index].kind) + ") has no " + what +
                         " to act on; skipped");
}

}  // namespace tv
