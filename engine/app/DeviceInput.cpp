#include "engine/app/DeviceInput.h"

#include <algorithm>
#include <array>

#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"

namespace tv {

namespace {

// Where a pointer lets go when the window loses it: off every widget, so nothing is pressed.
constexpr Vec2 kNowhere{-1e6f, -1e6f};

}  // namespace

DeviceInput::DeviceInput(ControlMap controls) : controls_(std::move(controls)), pads_(controls_) {
    fingers_.reserve(10);
}

Key DeviceInput::KeyFor(SDL_Scancode scancode) {
    // Keys go by SDL's names for them, the names input scripts use, matched once.
    static const std::array<Key, SDL_NUM_SCANCODES> kTable = [] {
        std::array<Key, SDL_NUM_SCANCODES> table{};
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
            table[static_cast<size_t>(sc)] = name && *name ? KeyFromName(name) : Key::Unknown;
        }
        return table;
    }();
    const auto i = static_cast<size_t>(scancode);
    return i < kTable.size() ? kTable[i] : Key::Unknown;
}

void DeviceInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                           int drawableHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    drawable_ = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    pointScale_ =
        drawable_ / Vec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
}

Vec2 DeviceInput::MousePixels(int x, int y) const {
    return Vec2(static_cast<float>(x), static_cast<float>(y)) * pointScale_;
}

bool DeviceInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            KeyDown(e.key, input);
            return true;
        case SDL_KEYUP:
            input.QueueKeyUp(KeyFor(e.key.keysym.scancode));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return Mouse(e, input);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Touch(e.tfinger, e.type, input);
            return true;
        default:
            return pads_.Handle(e, input);
    }
}

void DeviceInput::KeyDown(const SDL_KeyboardEvent& e, Input& input) const {
    // A held key repeats; the game hears it go down once, as it would a finger on a button.
    if (e.repeat) return;
    const Key key = KeyFor(e.keysym.scancode);
    if (key == Key::Unknown) return;
    input.QueueKeyDown(key);
    controls_.Press(key, input);
}

bool DeviceInput::Mouse(const SDL_Event& e, Input& input) {
    // A touch screen also makes mouse events of its fingers; the fingers speak for themselves.
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return true;
        input.QueuePointer(
            {kMousePointer, PointerEvent::Phase::Move, MousePixels(e.motion.x, e.motion.y)});
        return true;
    }
    const SDL_MouseButtonEvent& b = e.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseHeld_) return true;
    mouseHeld_ = down;
    input.QueuePointer({kMousePointer, down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                        MousePixels(b.x, b.y)});
    return true;
}

int64_t DeviceInput::FreePointer() const {
    for (int64_t id = 1;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                      [id](const Finger& f) { return f.pointer == id; });
        if (!used) return id;
    }
}

void DeviceInput::Touch(const SDL_TouchFingerEvent& e, uint32_t type, Input& input) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&e](const Finger& f) {
        return f.touch == e.touchId && f.finger == e.fingerId;
    });
    // Finger positions come as shares of the window.
    const Vec2 at = Vec2(e.x, e.y) * drawable_;
    if (type == SDL_FINGERDOWN) {
        // A down for a finger still held means its lift was lost: that pointer begins again.
        const int64_t pointer = it != fingers_.end() ? it->pointer : FreePointer();
        if (it == fingers_.end()) fingers_.push_back({e.touchId, e.fingerId, pointer});
        input.QueuePointer({pointer, PointerEvent::Phase::Down, at});
        return;
    }
    if (it == fingers_.end()) return;
    if (type == SDL_FINGERMOTION) {
        input.QueuePointer({it->pointer, PointerEvent::Phase::Move, at});
        return;
    }
    input.QueuePointer({it->pointer, PointerEvent::Phase::Up, at});
    fingers_.erase(it);
}

void DeviceInput::ReleaseAll(Input& input) {
    for (const Finger& f : fingers_)
        input.QueuePointer({f.pointer, PointerEvent::Phase::Up, kNowhere});
    fingers_.clear();
    if (mouseHeld_) input.QueuePointer({kMousePointer, PointerEvent::Phase::Up, kNowhere});
    mouseHeld_ = false;
    pads_.ReleaseAll();
    input.ReleaseAll();
}

}  // namespace tv
