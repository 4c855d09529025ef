/*
 * Turns what devices and scripts queued between frames into one steady state for the frame. The
 * input phase takes keys first, because the keyboard axes read held_, then pointers, then axes,
 * and dispatches button presses last, so their handlers see this frame's input.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Pressable.h"

namespace tv {

Input::Input(World& world) : WorldSystem(world) {
    pointers_.reserve(16);
    queuedPointers_.reserve(16);
    presses_.reserve(8);
    queuedPresses_.reserve(8);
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

void Input::QueuePress(std::string objectName) {
    queuedPresses_.push_back({std::move(objectName), false});
}

void Input::QueueControlPress(std::string objectName) {
    queuedPresses_.push_back({std::move(objectName), true});
}

// Sources are kept as raw pointers and read at every blend, so a source must be removed before it
// is destroyed. Adding one twice has no effect.
void Input::AddAxisSource(AxisSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void Input::RemoveAxisSource(AxisSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Input::ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) {
        // Queued rather than cleared, so the next input phase still reports GetKeyUp for each held
        // key.
        if (held_[i]) queuedUp_[i] = true;
    }
    gamepadAxes_ = {0, 0};
}

void Input::OnInputPhase() {
    UpdateKeys();
    // The swap reuses both buffers; events from the previous frame are dropped.
    pointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    UpdateAxes();
    DispatchPresses();
}

void Input::UpdateKeys() {
    for (size_t i = 0; i < held_.size(); ++i) {
        // Down and up before one frame is a tap too: the key reads held for that one frame.
        const bool tap = queuedTap_[i] || (queuedDown_[i] && queuedUp_[i]);
        // A tap reads down and held in frame 1, then up in frame 2. If another tap is queued for
        // frame 2, that frame reads up, down and held together.
        bool held = held_[i];
        bool up = false;
        // Last frame's tap let go between the frames, so a tap can follow a tap at once.
        if (releasing_[i]) {
            held = false;
            up = true;
        }
        // A repeated down for a key that is already held is not a new press.
        down_[i] = queuedDown_[i] && !held;
        if (queuedDown_[i]) {
            held = true;
        } else if (queuedUp_[i] && held) {
            held = false;
            up = true;
        }
        up_[i] = up;
        held_[i] = held;
        releasing_[i] = tap;
        queuedDown_[i] = queuedUp_[i] = queuedTap_[i] = false;
    }
}

void Input::UpdateAxes() {
    Vec2 a = KeyboardAxes();
    // The larger magnitude wins with its sign: 0 from the keyboard, 0.4 from a script and -0.9
    // from the stick give -0.9. On a tie the earlier source stays, so the keyboard comes first.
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

void Input::DispatchPresses() {
    if (queuedPresses_.empty()) return;
    // A pressed button may queue another press; that one belongs to the next frame.
    presses_.swap(queuedPresses_);
    for (const QueuedPress& p : presses_)
        if (!Press(p.object) && !p.quiet)
            Log::Warning("[Input] press {}: no active interactable button", p.object);
    presses_.clear();
}

bool Input::Press(const std::string& objectName) {
    for (const auto& o : world().objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->name() != objectName) continue;
        Pressable* button = o->GetComponent<Pressable>();
        // An object that cannot take the press does not end the search; a later one of the same
        // name may.
        if (!button || !button->isActiveAndEnabled() || !button->CanPress()) continue;
        // Press may create objects, so the walk over them ends here.
        button->Press();
        return true;
    }
    return false;
}

Vec2 Input::KeyboardAxes() const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    // Opposite keys held together cancel out to 0.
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
