#include "engine/app/WindowPlatform.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/FrameGraph.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"

namespace tv {

namespace {

// One line that says what happened and what works instead.
std::string NoWindow(std::string_view what) {
    return fmt::format(
        "{}; run with --headless, or in a virtual screen: xvfb-run -a -s \"-screen 0 "
        "1280x720x24\" torvane ...",
        what);
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL_VIDEODRIVER=offscreen (or dummy) asks for a window without a display on purpose.
bool OffscreenAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && IsInvisibleDriver(driver);
}

}  // namespace

WindowPlatform::WindowPlatform(Settings settings)
    : settings_(std::move(settings)), renderer_(settings_.renderer), devices_(settings_.controls) {}

// The renderer's GL objects go while their context is current; then the context and window.
WindowPlatform::~WindowPlatform() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.Shutdown();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowPlatform::HasDisplay(std::string& error) {
    if (OffscreenAsked() || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
        IsSet("SDL_VIDEODRIVER"))
        return true;
    error = NoWindow("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    return false;
}

bool WindowPlatform::Open(std::string& error) {
    // Fingers arrive as fingers; the mouse events SDL makes of them are left out by
    // DeviceInput, and the mouse is not turned into a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!HasDisplay(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoWindow(fmt::format("no display to open the window on ({})", SDL_GetError()));
        return false;
    }
    sdl_.started |= SDL_INIT_VIDEO;
    // SDL falls back on a driver that shows nothing when the display's own fails; a window
    // nobody can see would run until killed.
    if (!OffscreenAsked() && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        error =
            NoWindow(fmt::format("no display to open the window on (SDL chose its \"{}\" "
                                 "driver)",
                                 SDL_GetCurrentVideoDriver()));
        return false;
    }
    // A machine without controller support still plays with the keyboard and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        sdl_.started |= SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning("[App] no gamepad support: {}", SDL_GetError());
    if (!OpenWindow(error)) return false;
    SetVsync();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    std::string why;
    if (!renderer_.Init(w, h, why)) {
        error = NoWindow("the window cannot draw the game: " + why);
        return false;
    }
    description_ = fmt::format("[App] window {}x{} ({}x{} pixels), {} {}, vsync {}",
                               settings_.width, settings_.height, w, h, GlText(GL_RENDERER),
                               GlText(GL_VERSION), vsync_ ? "on" : "off");
    return true;
}

bool WindowPlatform::OpenWindow(std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With a depth buffer of its own the window is drawn into directly; without one the
    // renderer would draw elsewhere and pay a full-screen copy every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings_.width, settings_.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = NoWindow(fmt::format("cannot open a window ({})", SDL_GetError()));
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // The game takes keys, never typed text: no input method pops up over it.
    SDL_StopTextInput();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = NoWindow(fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void WindowPlatform::SetVsync() {
    // Adaptive vsync when the driver has it (a late frame tears instead of waiting a whole
    // refresh), plain vsync otherwise.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        framePeriod_ = 1.0 / mode.refresh_rate;
}

bool WindowPlatform::Attach(World& world, std::string& /*error*/) {
    Log::Info("{}", description_);
    world_ = &world;
    drawing_ = &world.AddSystem<RenderSystem>(renderer_);
    UpdateSizes();
    // Without a device (none here, or a driver that will not open) the game plays silent,
    // with one warning from the audio system.
    if (AudioSystem* audio = world.GetSystem<AudioSystem>()) audio->OpenDevice();
    return true;
}

void WindowPlatform::Detach(World& /*world*/) {
    if (drawing_) drawing_->Detach();
    drawing_ = nullptr;
    world_ = nullptr;
}

double WindowPlatform::NextDelta() {
    // Measured either way: the pacing below needs to know when the frame began.
    const double measured = clock_.Next();
    return settings_.fixedDelta > 0 ? settings_.fixedDelta : measured;
}

void WindowPlatform::EndFrame(World& world, double frameTime) {
    // Read from the game's keys, so that an input script can show the graph too.
    if (const Input* input = world.GetSystem<Input>(); input && input->GetKeyDown(Key::F3))
        frameGraph_ = !frameGraph_;
    if (frameGraph_ && frameStats_) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        FrameGraph::Draw(*frameStats_, width, height);
    }
    if (shots_) {
        shots_->AfterFrame(renderer_, frameTime);
        for (int i = 0; i < screenshotsAsked_; ++i)
            shots_->TakeNow(renderer_);
    }
    screenshotsAsked_ = 0;
    SDL_GL_SwapWindow(window_);
    // A fixed frame time makes a run that must repeat exactly: its quality never adapts.
    if (settings_.fixedDelta <= 0) renderer_.ReportFrame(clock_.Elapsed(), framePeriod_);
    // Vsync holds the frame back on a real screen; where it does not (no vsync, some virtual
    // screens), frames still come no faster than the display's rate.
    clock_.Pace(framePeriod_);
}

void WindowPlatform::UpdateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    devices_.SetSizes(ww, wh, dw, dh);
    if (drawing_)
        drawing_->Resize(dw, dh);
    else
        renderer_.Resize(dw, dh);
}

void WindowPlatform::Redraw() {
    if (!world_ || !drawing_) return;
    renderer_.Render(*world_);
    SDL_GL_SwapWindow(window_);
}

}  // namespace tv
