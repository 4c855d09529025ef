/*
 * Runs the game on a canvas through SDL and WebGL2. Open must succeed before a world is attached,
 * since it makes the window, the context and the renderer that later calls use. Each frame then
 * pumps events, takes a time step, and ends with the buffer swap. Events change either the
 * suspension flags, the sizes or the device input, and sizes go to the renderer through the
 * attached RenderSystem when there is one.
 */
#include "engine/app/WebPlatform.h"

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"

namespace tv {

// The argument is moved from first, so the renderer and devices read settings_, which is declared
// before them and therefore already built.
WebPlatform::WebPlatform(Settings settings)
    : settings_(std::move(settings)), renderer_(settings_.renderer), devices_(settings_.controls) {}

// Also cleans up after an Open that failed halfway, hence the null checks. The renderer shuts down
// while its context is current, and the context goes before its window.
WebPlatform::~WebPlatform() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.Shutdown();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

bool WebPlatform::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("the page's canvas cannot be used ({})", SDL_GetError());
        return false;
    }
    // Recorded only after each success, so that a later failure still quits what was started.
    sdl_.started |= SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        sdl_.started |= SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning("[App] no gamepad support: {}", SDL_GetError());
    // WebGL2 corresponds to OpenGL ES 3.0, so a desktop core profile would not do here.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // WebGL resolves a multisampled scene only into a canvas of the very same format (RGBA8).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, settings_.width, settings_.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = fmt::format("the page's canvas cannot be used ({})", SDL_GetError());
        return false;
    }
    SDL_StopTextInput();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = fmt::format("this browser has no WebGL2 ({})", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Init needs the drawn size this reads. No RenderSystem exists yet, so the size also goes
    // straight to the renderer.
    UpdateSizes();
    std::string why;
    if (!renderer_.Init(drawnWidth_, drawnHeight_, why)) {
        error = "the page cannot draw the game: " + why;
        return false;
    }
    description_ = fmt::format("[App] page {}x{} ({}x{} pixels), {} {}", pageWidth_, pageHeight_,
                               drawnWidth_, drawnHeight_, GlText(GL_RENDERER), GlText(GL_VERSION));
    return true;
}

bool WebPlatform::Attach(World& world, std::string& /*error*/) {
    Log::Info("{}", description_);
    world_ = &world;
    drawing_ = &world.AddSystem<RenderSystem>(renderer_);
    // Repeated after drawing_ is set, so that the new RenderSystem learns the current size.
    UpdateSizes();
    if (AudioSystem* audio = world.GetSystem<AudioSystem>()) audio->OpenDevice();
    return true;
}

// With both pointers cleared, later resizes go to the renderer directly and a suspension touches
// no sound.
void WebPlatform::Detach(World& /*world*/) {
    if (drawing_) drawing_->Detach();
    drawing_ = nullptr;
    world_ = nullptr;
}

bool WebPlatform::PumpEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e, input);
    return true;
}

double WebPlatform::NextDelta() {
    // The clock advances even when its result is unused: a fixedDelta of 0.02 returns 0.02
    // whatever was measured, while 0 returns the measured time.
    const double measured = clock_.Next();
    return settings_.fixedDelta > 0 ? settings_.fixedDelta : measured;
}

void WebPlatform::EndFrame(World& /*world*/, double frameTime) {
    // Before the swap, because the back buffer's contents are undefined after it.
    if (shots_) shots_->AfterFrame(renderer_, frameTime);
    SDL_GL_SwapWindow(window_);
}

void WebPlatform::Handle(const SDL_Event& e, Input& input) {
    // Taken before the event alters any flag, for Apply to compare. If a tab loses focus and is
    // then hidden, gaining focus alone leaves it suspended; only the shown event, clearing the
    // last flag, resumes it.
    const bool wasSuspended = suspended();
    switch (e.type) {
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        // The page sends these when it is put away and shown again (pagehide, pageshow).
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            suspension_.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            suspension_.background = false;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            break;  // a page is never closed from inside: the browser just drops it
        default:
            devices_.Handle(e, input);
            break;
    }
    suspension_.Apply(wasSuspended, world_, devices_, clock_, input);
}

void WebPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        // One resize may send both events; UpdateSizes asks SDL for the current sizes, so a second
        // call finds the same values.
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSizes();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            suspension_.focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            suspension_.focusLost = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            suspension_.minimised = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            suspension_.minimised = false;
            break;
        default:
            break;
    }
}

void WebPlatform::UpdateSizes() {
    SDL_GetWindowSize(window_, &pageWidth_, &pageHeight_);
    // The two sizes differ at a pixel ratio other than 1: an 800x600 canvas at ratio 2 draws
    // 1600x1200.
    SDL_GL_GetDrawableSize(window_, &drawnWidth_, &drawnHeight_);
    devices_.SetSizes(pageWidth_, pageHeight_, drawnWidth_, drawnHeight_);
    if (drawing_)
        drawing_->Resize(drawnWidth_, drawnHeight_);
    else
        renderer_.Resize(drawnWidth_, drawnHeight_);
}

}  // namespace tv
