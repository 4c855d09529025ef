#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/AxisSource.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

namespace tv {

// This frame's keys, axes and pointer events. Devices and input scripts queue what happened
// before a frame; the input phase makes it this frame's.
class Input : public WorldSystem {
public:
    explicit Input(World& world);

    // Queries for this frame.
    bool GetKeyDown(Key key) const { return Bit(down_, key); }
    bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyFromName(name)); }
    bool GetKey(Key key) const { return Bit(held_, key); }
    bool GetKeyUp(Key key) const { return Bit(up_, key); }
    // "Horizontal" or "Vertical", -1..1; any other name reads 0 (with one warning).
    float GetAxis(std::string_view name) const;
    Vec2 axes() const { return axes_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }

    // Feeding, before the frame that should see it.
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // A key that goes down and comes back up within one frame (a script's `key` command).
    void QueueKeyTap(Key key);
    void QueuePointer(const PointerEvent& e);
    // Axes held from now on by an input script.
    void SetScriptAxes(Vec2 axes) { scriptAxes_ = axes; }
    Vec2 scriptAxes() const { return scriptAxes_; }
    // The gamepad's left stick (or d-pad), held until changed.
    void SetGamepadAxes(Vec2 axes) { gamepadAxes_ = axes; }
    // A tap on the button of the object of that name, in the next input phase: the first
    // active object of that name whose Pressable can take it gets Press(); otherwise a
    // warning and nothing (a script must not press what a player could not).
    void QueuePress(std::string objectName);
    // The same from a key or gamepad button bound to an on-screen button: such a key works in
    // every scene while its button is on screen in a few, so a press with nothing to take it
    // is dropped without a word.
    void QueueControlPress(std::string objectName);
    void AddAxisSource(AxisSource* source);
    // Blends the axes again from every source. The interface calls it after routing this
    // frame's pointers, so that a push on the on-screen stick shows in the same frame.
    void RefreshAxes() { UpdateAxes(); }
    void RemoveAxisSource(AxisSource* source);
    // Forget held keys and sticks (focus lost).
    void ReleaseAll();

    void OnInputPhase() override;

private:
    using Bits = std::array<bool, static_cast<size_t>(Key::Count)>;
    static bool Bit(const Bits& b, Key k) { return b[static_cast<size_t>(k)]; }
    static float Strongest(float a, float b) { return (b < 0 ? -b : b) > (a < 0 ? -a : a) ? b : a; }
    Vec2 KeyboardAxes() const;
    void UpdateKeys();
    void UpdateAxes();
    void DispatchPresses();
    bool Press(const std::string& objectName);

    Bits down_{}, up_{}, held_{}, releasing_{};
    Bits queuedDown_{}, queuedUp_{}, queuedTap_{};
    std::vector<PointerEvent> pointers_, queuedPointers_;
    std::vector<AxisSource*> sources_;
    struct QueuedPress {
        std::string object;
        bool quiet = false;
    };
    std::vector<QueuedPress> presses_, queuedPresses_;
    Vec2 scriptAxes_{0, 0};
    Vec2 gamepadAxes_{0, 0};
    Vec2 axes_{0, 0};
};

}  // namespace tv
