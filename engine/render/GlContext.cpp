/*
 * Creates and tears down SDL's video part, a hidden window and a GL context, in that order and its
 * reverse. Create begins with Destroy, so it can be called again, and a failed attempt leaves
 * nothing half made.
 */
#include "engine/render/GlContext.h"

#include <SDL.h>
#include <cstdlib>

namespace tv {

GlContext::~GlContext() {
    Destroy();
}

void GlContext::PreferOffscreenDriver() {
    // The last argument, 0, keeps a value that is already set. SDL reads the variable when its
    // video part starts, so this must be called before Create.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

bool GlContext::Create(int width, int height, std::string& error) {
    Destroy();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        startedVideo_ = true;
    }
    // The attributes shape the window's pixel format as well as the context, so they are set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("Torvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        // The message is copied before Destroy, whose own SDL calls could replace it.
        error = std::string("SDL window: ") + SDL_GetError();
        Destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        Destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void GlContext::Destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Video that was already running when Create was called belongs to someone else and is left
    // running.
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo_ = false;
}

}  // namespace tv
