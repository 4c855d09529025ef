#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/app/Gamepads.h"
#include "engine/core/Math.h"
#include "engine/input/ControlMap.h"
#include "engine/input/Key.h"

namespace tv {

class Input;

// The window's input devices as Input hears them: keys, the mouse and every finger on a touch
// screen (each a pointer of its own, so a thumb can hold the on-screen stick while another
// finger taps a button), and game controllers. Keys and pad buttons that the control map
// names press those on-screen buttons.
class DeviceInput {
public:
    // The mouse is pointer 0; fingers take the lowest free id from 1 while they touch.
    static constexpr int64_t kMousePointer = 0;

    explicit DeviceInput(ControlMap controls);

    // The window's size in its own units (mouse positions) and its drawable's in pixels (the
    // interface's screen): pointer positions are given to Input in drawable pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // One event into Input. False for an event that is none of the devices'.
    bool Handle(const SDL_Event& e, Input& input);
    // Focus lost: every key, pointer and stick lets go, without pressing what it was on.
    void ReleaseAll(Input& input);
    // Back from a suspend: sticks still held count again.
    void Refresh(Input& input) { pads_.Refresh(input); }

    size_t fingersDown() const { return fingers_.size(); }

    static Key KeyFor(SDL_Scancode scancode);

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int64_t pointer = 0;
    };

    void KeyDown(const SDL_KeyboardEvent& e, Input& input) const;
    bool Mouse(const SDL_Event& e, Input& input);
    void Touch(const SDL_TouchFingerEvent& e, uint32_t type, Input& input);
    int64_t FreePointer() const;
    Vec2 MousePixels(int x, int y) const;

    ControlMap controls_;
    Gamepads pads_;
    std::vector<Finger> fingers_;
    bool mouseHeld_ = false;
    Vec2 pointScale_{1, 1};  // drawable pixels per window unit
    Vec2 drawable_{1280, 720};
};

}  // namespace tv
