#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tv {

Input::Input(World& world) : WorldSystem(world) {
    pointers_.reserve(16);
    queuedPointers_.reserve(16);
}

void Input::QueueKeyDown(Key key) {
    if (key == Key::Unknown) return;
    queuedDown_[static_cast<size_t>(key)] = true;
}

void Input::QueueKeyUp(Key key) {
    if (key == Key::Unknown) return;
    queuedUp_[static_cast<size_t>(key)] = true;
}

void Input::QueueKeyTap(Key key) {
    if (key == Key::Unknown) return;
    queuedDown_[static_cast<size_t>(key)] = true;
    queuedTap_[static_cast<size_t>(key)] = true;
}

void Input::QueuePointer(const PointerEvent& e) {
    queuedPointers_.push_back(e);
}

void Input::AddAxisSource(AxisSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Input::RemoveAxisSource(AxisSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Input::ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) queuedUp_[i] = true;
    }
    gamepadAxes_ = {0, 0};
}

void Input::OnInputPhase() {
    // A tapped key was held for this one frame only.
    for (size_t i = 0; i < held_.size(); ++i) {
        down_[i] = queuedDown_[i] && !held_[i];
        up_[i] = queuedUp_[i] && held_[i];
        if (queuedDown_[i]) held_[i] = true;
        if (queuedUp_[i]) held_[i] = false;
        if (queuedTap_[i])
            queuedUp_[i] = true;
        else
            queuedUp_[i] = false;
        queuedDown_[i] = false;
        queuedTap_[i] = false;
    }
    pointers_.swap(queuedPointers_);
    queuedPointers_.clear();

    Vec2 a = KeyboardAxes();
    for (const Vec2& v : {scriptAxes_, gamepadAxes_}) {
        a.x = Strongest(a.x, v.x);
        a.y = Strongest(a.y, v.y);
    }
    for (const AxisSource* s : sources_) {
        const Vec2 v = s->Axes();
        a.x = Strongest(a.x, v.x);
        a.y = Strongest(a.y, v.y);
    }
    axes_ = glm::clamp(a, Vec2(-1), Vec2(1));
}

Vec2 Input::KeyboardAxes() const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    const float h =
        (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    const float v = (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    return {h, v};
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return axes_.x;
    if (name == "Vertical") return axes_.y;
    Log::WarningOnce(std::string("axis:") + std::string(name),
                     "[Input] unknown axis \"" + std::string(name) + "\"");
    return 0;
}

}  // namespace tv
