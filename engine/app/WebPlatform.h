#pragma once

#include <SDL.h>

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

// The game in a browser page: SDL's window is the page's canvas, sized by the page (the
// whole window, at the device's pixel ratio), with a WebGL2 (OpenGL ES 3.0) context. The
// browser calls the frame once per display refresh, so frames are measured as in a window
// (capped) and never paced here. A lost focus, a hidden tab or a page being put away
// (pagehide) suspends exactly as a window's lost focus does: no frame runs, the sound holds,
// whatever was held lets go. Touch, mouse, keyboard and gamepads come through SDL as on the
// desktop; the page holds the sound until the first touch or key, as browsers require.
class WebPlatform final : public Platform {
public:
    struct Settings {
        std::string title = "Torvane";
        int width = 1280;  // used only when the page gives the canvas no size of its own
        int height = 720;
        double fixedDelta = 0;  // above 0, every frame advances exactly this
        ControlMap controls;
        Renderer::Options renderer;
    };

    explicit WebPlatform(Settings settings);
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;
    ~WebPlatform() override;

    // Opens the canvas's context and readies the renderer. False, with the reason, when the
    // browser has no WebGL2.
    bool Open(std::string& error);

    bool headless() const override { return false; }
    bool Attach(World& world, std::string& error) override;
    void Detach(World& world) override;
    // Never waits (the browser must get its thread back): while suspended it only takes the
    // events that may end the suspension, and the caller skips the frame.
    bool PumpEvents(Input& input) override;
    double NextDelta() override;
    void EndFrame(World& world, double frameTime) override;

    bool suspended() const override { return suspension_.active(); }
    // The canvas's size in the page's (CSS) pixels and in drawn pixels.
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int drawnWidth() const { return drawnWidth_; }
    int drawnHeight() const { return drawnHeight_; }

private:
    void Handle(const SDL_Event& e, Input& input);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void UpdateSizes();

    SdlSession sdl_;
    Settings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Renderer renderer_;
    DeviceInput devices_;
    FrameClock clock_;
    std::string description_;

    World* world_ = nullptr;
    RenderSystem* drawing_ = nullptr;
    int pageWidth_ = 0, pageHeight_ = 0, drawnWidth_ = 0, drawnHeight_ = 0;
    Suspension suspension_;  // its "minimised" is a hidden tab
};

}  // namespace tv
