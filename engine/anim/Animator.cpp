// The animator's binding to its controller file and model, and its parameters. The frame's
// playback is in AnimatorPlayback.cpp.
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(Animator) {
    t.FileField("states", &Animator::states);
    t.Field("speed", &Animator::speed);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("rootMotionTarget", &Animator::rootMotionTarget);
}

void Animator::OnEnable() {
    snap_ = true;
    Register();
}

void Animator::OnDisable() {
    if (AnimationLibrary* library = world().GetSystem<AnimationLibrary>()) library->Remove(*this);
}

// A library added after the scene was built still picks the animator up here.
void Animator::Start() {
    Register();
}

void Animator::Register() {
    if (libraryIndex_ >= 0) return;
    if (AnimationLibrary* library = world().GetSystem<AnimationLibrary>()) library->Add(*this);
}

std::string Animator::ObjectPath() const {
    return gameObject().Path();
}

// Binding waits for the first use: content sets `states` after the component is created,
// and the character's code may set parameters before the animator's own first frame.
bool Animator::Bind() {
    if (bindTried_ && boundStates_ == states) return controller_ != nullptr;
    bindTried_ = true;
    boundStates_ = states;
    controller_.reset();
    if (states.empty()) {
        Log::ErrorOnce("anim:nofile:" + ObjectPath(),
                       fmt::format("[Animator] {}: states names no controller file; the model "
                                   "stays still",
                                   ObjectPath()));
        return false;
    }
    AnimationLibrary* library = world().GetSystem<AnimationLibrary>();
    if (!library) {
        Log::ErrorOnce("anim:nolibrary",
                       "[Animator] the world has no AnimationLibrary; animators stay still");
        return false;
    }
    controller_ = library->Get(states);
    if (!controller_) return false;

    const AnimationController& c = *controller_;
    values_.resize(c.parameters.size());
    for (size_t i = 0; i < c.parameters.size(); ++i)
        values_[i] = c.parameters[i].defaultValue;
    spent_.assign(c.states.size(), 0);
    demanded_.assign(c.states.size(), 0);
    spentCount_ = 0;
    state_ = -1;
    snap_ = true;
    BindParts();
    return true;
}

// Getters may be the first use of an animator (a debug line before its first frame).
bool Animator::BindConst() const {
    return const_cast<Animator*>(this)->Bind();
}

void Animator::BindParts() {
    const AnimationController& c = *controller_;
    parts_.assign(c.parts.size(), nullptr);
    rest_.assign(c.parts.size(), PartPose{});
    for (size_t i = 0; i < c.parts.size(); ++i) {
        Transform* part = transform().Find(c.parts[i]);
        if (!part) {
            Log::WarningOnce(fmt::format("anim:part:{}:{}", c.file, c.parts[i]),
                             fmt::format("[Animator] {}: {} poses part \"{}\", which is not there",
                                         ObjectPath(), c.file, c.parts[i]));
            continue;
        }
        parts_[i] = part;
        rest_[i] = {part->localPosition(), part->localRotation(), part->localScale()};
    }
    pose_ = rest_;
    from_ = rest_;
    dirty_ = true;
}

// A part destroyed (or not there yet) is looked for again when a state begins, not every
// frame: a model that lacks it for good costs one search per state change.
void Animator::ResolveMissingParts() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i]) continue;
        Transform* part = transform().Find(controller_->parts[i]);
        if (!part) continue;
        parts_[i] = part;
        rest_[i] = {part->localPosition(), part->localRotation(), part->localScale()};
        pose_[i] = rest_[i];
        from_[i] = rest_[i];
    }
}

int Animator::Parameter(std::string_view name, AnimParameterKind kind, const char* call) const {
    if (!BindConst()) return -1;  // the missing or bad file has been reported already
    const AnimationController& c = *controller_;
    const int p = c.FindParameter(name);
    const char* problem = nullptr;
    if (p < 0)
        problem = "declares no parameter of that name";
    else if (c.parameters[p].kind != kind)
        problem =
            kind == AnimParameterKind::Bool ? "declares it as an integer" : "declares it as a bool";
    if (!problem) return p;
    if (c.FirstWarningFor(name))
        Log::Warning("[Animator] {}: {}(\"{}\"): {} {}; ignored", ObjectPath(), call, name, c.file,
                     problem);
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = Parameter(name, AnimParameterKind::Bool, "SetBool");
    if (p >= 0) values_[p] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimParameterKind::Bool, "GetBool");
    return p >= 0 && values_[p] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int p = Parameter(name, AnimParameterKind::Integer, "SetInteger");
    if (p >= 0) values_[p] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimParameterKind::Integer, "GetInteger");
    return p >= 0 ? values_[p] : 0;
}

Animator::StateInfo Animator::currentState() const {
    StateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimState& s = controller_->states[state_];
    const float length = controller_->clips[s.clip].length;
    info.name = s.name;
    if (length > 0)
        info.normalizedTime = (static_cast<float>(laps_) * length + time_) / length;
    else
        info.normalizedTime = s.loop ? 0.0f : 1.0f;
    info.fading = fading_;
    return info;
}

}  // namespace tv
