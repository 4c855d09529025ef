#include "engine/app/WindowPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace tv {

bool WindowPlatform::PumpEvents(Input& input) {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e))
        Handle(e, input);
    if (!closed_ && suspended()) WaitWhileSuspended(input);
    return !closed_;
}

// Nothing runs while suspended: the loop waits here for the window to come back, or to close.
void WindowPlatform::WaitWhileSuspended(Input& input) {
    SDL_Event e;
    while (!closed_ && suspended())
        if (SDL_WaitEventTimeout(&e, 500)) Handle(e, input);
}

void WindowPlatform::Handle(const SDL_Event& e, Input& input) {
    const bool wasSuspended = suspended();
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        // A phone's or tablet's suspend.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            suspension_.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            suspension_.background = false;
            break;
        case SDL_KEYDOWN:
            HandleWindowKey(e.key);
            devices_.Handle(e, input);
            break;
        default:
            devices_.Handle(e, input);
            break;
    }
    ApplySuspend(wasSuspended, input);
}

void WindowPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSizes();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            suspension_.focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            suspension_.focusLost = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            suspension_.minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            suspension_.minimised = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered while suspended: show the frame it stopped on again.
            if (suspended()) Redraw();
            break;
        default:
            break;
    }
}

void WindowPlatform::HandleWindowKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    if (e.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
    // Saved once the next frame is drawn: between frames the back buffer may hold nothing.
    if (e.keysym.scancode == SDL_SCANCODE_F12) ++screenshotsAsked_;
}

void WindowPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // The desktop's own mode: no change of resolution, quick to switch back.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("[App] full screen: {}", SDL_GetError());
}

void WindowPlatform::ApplySuspend(bool wasSuspended, Input& input) {
    if (!closed_) suspension_.Apply(wasSuspended, world_, devices_, clock_, input);
}

}  // namespace tv
