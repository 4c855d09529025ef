#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

class Input;
struct ControlMap;

// The game controllers plugged in, as they come and go: each one's left stick and d-pad move
// the hero (the strongest push of any pad wins, as between all the axis sources), and its
// buttons press the on-screen buttons the game's control map names.
class Gamepads {
public:
    // Below this share of its travel a stick reads 0: worn sticks rest a little off centre.
    static constexpr float kDeadZone = 0.2f;

    explicit Gamepads(const ControlMap& controls) : controls_(controls) {}
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // A controller event into Input (plugging in or out, a stick, a button). False for an
    // event that is none of the controllers'.
    bool Handle(const SDL_Event& e, Input& input);
    // Everything lets go (focus lost): the sticks read 0 until they move again.
    void ReleaseAll();
    // Reads where the sticks and d-pads of the plugged-in pads are now (after a resume, when
    // a stick still held has sent nothing new).
    void Refresh(Input& input);

    // A raw stick position (-1..1 each, y down as the pad reports it) as the game's axes:
    // y up, the dead zone cut out and the rest spread over the whole travel.
    static Vec2 StickAxes(Vec2 raw);

private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;     // null for a pad only heard of by its events
        Vec2 stick{0, 0};                             // raw, y down
        bool dpad[4] = {false, false, false, false};  // up, down, left, right
    };

    void Added(int deviceIndex);
    void Removed(SDL_JoystickID id);
    Pad& PadFor(SDL_JoystickID id);
    void Button(const SDL_ControllerButtonEvent& e, bool down, Input& input);
    void Axis(const SDL_ControllerAxisEvent& e);
    void UpdateAxes(Input& input) const;

    const ControlMap& controls_;
    std::vector<Pad> pads_;
};

}  // namespace tv
