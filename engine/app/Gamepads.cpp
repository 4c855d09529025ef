/*
 * Turns SDL controller events into one pair of movement axes and into button presses for Input.
 * Handle routes each event to a method that updates the sending pad's record in pads_; after
 * stick, d-pad and removal events UpdateAxes works the axes out afresh from all the records.
 * Records are keyed by SDL's instance id, and one can exist before its controller is opened.
 * ReleaseAll and Refresh change the records outside the event flow, and of the two only Refresh
 * passes the result on to Input.
 */
#include "engine/app/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/input/ControlMap.h"
#include "engine/input/Input.h"

namespace tv {

namespace {

float AxisValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp is needed.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// SDL's buttons in SDL's order.
constexpr GamepadButton kButtons[] = {
    GamepadButton::A,
    GamepadButton::B,
    GamepadButton::X,
    GamepadButton::Y,
    GamepadButton::Back,
    GamepadButton::Guide,
    GamepadButton::Start,
    GamepadButton::LeftStick,
    GamepadButton::RightStick,
    GamepadButton::LeftShoulder,
    GamepadButton::RightShoulder,
    GamepadButton::DPadUp,
    GamepadButton::DPadDown,
    GamepadButton::DPadLeft,
    GamepadButton::DPadRight,
};
// Catches a missing or extra entry, but not two entries swapped.
static_assert(std::size(kButtons) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);

bool ToButton(Uint8 sdl, GamepadButton& out) {
    if (sdl >= std::size(kButtons)) return false;  // paddles, touchpads and the like
    out = kButtons[sdl];
    return true;
}

// 0 to 3 for up, down, left and right; -1 for any other button.
int DPadIndex(GamepadButton b) {
    // Relies on GamepadButton listing up, down, left and right in a row; the result indexes
    // Pad::dpad.
    const int i = static_cast<int>(b) - static_cast<int>(GamepadButton::DPadUp);
    return i >= 0 && i < 4 ? i : -1;
}

// Compares by size and keeps the sign: 0.3 and -0.8 give -0.8. On a tie the first argument wins.
float Strongest(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

const char* NameOf(SDL_GameController* c) {
    const char* name = c ? SDL_GameControllerName(c) : nullptr;
    return name ? name : "unnamed controller";
}

}  // namespace

Gamepads::~Gamepads() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

Vec2 Gamepads::StickAxes(Vec2 raw) {
    const float length = glm::length(raw);
    // Also keeps a stick at exact rest from dividing by zero below.
    if (length <= kDeadZone) return {0, 0};
    // A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so the output starts from 0 at the dead zone's
    // edge. Corners longer than 1 are cut to 1.
    const float spread = (std::min(length, 1.0f) - kDeadZone) / (1 - kDeadZone);
    const Vec2 v = raw / length * spread;
    return {v.x, -v.y};
}

bool Gamepads::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other controller events it is the instance
            // id.
            Added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Removed(e.cdevice.which);
            // Without this, a stick held while its pad is unplugged would go on counting in the
            // axes.
            UpdateAxes(input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, input);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis);
            UpdateAxes(input);
            return true;
        default:
            return false;
    }
}

void Gamepads::Added(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning("[Input] a gamepad was plugged in but cannot be opened: {}", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    Pad& pad = PadFor(id);
    // SDL tells of pads present at start-up as well; one already open stays as it is.
    if (pad.controller) {
        // SDL counts the opens of a device, so this undoes only the one above.
        SDL_GameControllerClose(c);
        return;
    }
    pad.controller = c;
    Log::Info("[Input] gamepad connected: {}", NameOf(c));
}

void Gamepads::Removed(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    if (it->controller) {
        Log::Info("[Input] gamepad disconnected: {}", NameOf(it->controller));
        SDL_GameControllerClose(it->controller);
    }
    pads_.erase(it);
}

// Adds a record for an id not seen before. The reference holds only until pads_ next grows or
// shrinks.
Gamepads::Pad& Gamepads::PadFor(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    Pad& p = pads_.emplace_back();
    p.id = id;
    return p;
}

void Gamepads::Button(const SDL_ControllerButtonEvent& e, bool down, Input& input) {
    GamepadButton button;
    if (!ToButton(e.button, button)) return;
    // A d-pad button both steers and goes through the control map; its release matters only for
    // steering.
    if (const int d = DPadIndex(button); d >= 0) {
        PadFor(e.which).dpad[d] = down;
        UpdateAxes(input);
    }
    if (!down) return;
    controls_.Press(button, input);
}

void Gamepads::Axis(const SDL_ControllerAxisEvent& e) {
    Pad& pad = PadFor(e.which);
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = AxisValue(e.value);
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = AxisValue(e.value);
}

// x and y are chosen separately, so they may come from different pads. Opposite d-pad directions
// held together cancel to 0.
void Gamepads::UpdateAxes(Input& input) const {
    Vec2 axes{0, 0};
    for (const Pad& p : pads_) {
        const Vec2 s = StickAxes(p.stick);
        const Vec2 d{(p.dpad[3] ? 1.0f : 0.0f) - (p.dpad[2] ? 1.0f : 0.0f),
                     (p.dpad[0] ? 1.0f : 0.0f) - (p.dpad[1] ? 1.0f : 0.0f)};
        axes.x = Strongest(axes.x, Strongest(s.x, d.x));
        axes.y = Strongest(axes.y, Strongest(s.y, d.y));
    }
    input.SetGamepadAxes(axes);
}

void Gamepads::ReleaseAll() {
    for (Pad& p : pads_) {
        p.stick = {0, 0};
        std::fill(std::begin(p.dpad), std::end(p.dpad), false);
    }
}

void Gamepads::Refresh(Input& input) {
    for (Pad& p : pads_) {
        // A pad that was never opened cannot be polled, so it keeps what its events last said.
        if (!p.controller) continue;
        p.stick = {AxisValue(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX)),
                   AxisValue(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY))};
        const SDL_GameControllerButton dpad[4] = {
            SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
            SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        for (int i = 0; i < 4; ++i)
            p.dpad[i] = SDL_GameControllerGetButton(p.controller, dpad[i]) != 0;
    }
    UpdateAxes(input);
}

}  // namespace tv
