#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/DeviceInput.h"
#include "engine/app/FrameClock.h"
#include "engine/app/Platform.h"
#include "engine/app/SdlSession.h"
#include "engine/app/Suspension.h"
#include "engine/input/ControlMap.h"
#include "engine/render/Renderer.h"

namespace tv {

class RenderSystem;

// The game in a desktop window: an SDL window (resizable, F11 for full screen, drawn at the
// screen's own pixels on high-DPI screens) with an OpenGL 3.3 core context swapped on vsync,
// frames as long as they really take (capped), the sound device, keyboard, mouse, touch and
// game controllers. Losing focus or being minimised suspends the game: no frame runs, so game
// time, fades and routines stand still, and the device holds the music; coming back goes on
// from the same moment. F12 saves a screenshot in the player's data folder.
class WindowPlatform final : public Platform {
public:
    struct Settings {
        std::string title = "Torvane";
        int width = 1280;  // the window's first size, in the desktop's units
        int height = 720;
        // Above 0, every frame advances exactly this; 0 measures them.
        double fixedDelta = 0;
        ControlMap controls;
        Renderer::Options renderer;
    };

    explicit WindowPlatform(Settings settings);
    WindowPlatform(const WindowPlatform&) = delete;
    WindowPlatform& operator=(const WindowPlatform&) = delete;
    ~WindowPlatform() override;

    // Opens the window and its context and readies the renderer. False, with one line saying
    // what to do instead, when there is no display or no OpenGL 3.3 here.
    bool Open(std::string& error);

    bool headless() const override { return false; }
    bool Attach(World& world, std::string& error) override;
    void Detach(World& world) override;
    bool PumpEvents(Input& input) override;
    double NextDelta() override;
    void EndFrame(World& world, double frameTime) override;

    bool suspended() const override { return suspension_.active(); }
    const Renderer& renderer() const { return renderer_; }

private:
    // Without DISPLAY or WAYLAND_DISPLAY there is nothing to open a window on, unless
    // SDL_VIDEODRIVER names a driver of its own.
    static bool HasDisplay(std::string& error);
    bool OpenWindow(std::string& error);
    void SetVsync();
    void Handle(const SDL_Event& e, Input& input);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    // F11 and F12, the window's own keys.
    void HandleWindowKey(const SDL_KeyboardEvent& e);
    // Applies a change of the suspension flags, unless the window is closing.
    void ApplySuspend(bool wasSuspended, Input& input);
    void WaitWhileSuspended(Input& input);
    void ToggleFullscreen();
    void UpdateSizes();
    void Redraw();

    SdlSession sdl_;
    Settings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Renderer renderer_;
    DeviceInput devices_;
    FrameClock clock_;
    double framePeriod_ = 1.0 / 60.0;
    bool vsync_ = false;
    std::string description_;  // for the log, once there is one

    World* world_ = nullptr;
    RenderSystem* drawing_ = nullptr;
    bool closed_ = false;
    int screenshotsAsked_ = 0;  // F12 presses, taken after the next frame is drawn
    bool frameGraph_ = false;   // F3 shows the frame times over the game
    Suspension suspension_;
};

}  // namespace tv
