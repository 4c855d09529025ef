#pragma once

#include <string>

struct SDL_Window;

namespace tv {

// A hidden window with an OpenGL 3.3 core context, current on this thread: the renderer
// without a screen, for tests, benchmarks and screenshots of runs that have no window. Under
// SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen, EGL) it needs no display at all.
// It starts SDL's video part if nothing has, and stops it again when it goes.
class GlContext {
public:
    GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    // False, with SDL's reason, when no such context can be made here.
    bool Create(int width, int height, std::string& error);
    void Destroy();
    bool valid() const { return context_ != nullptr; }

    // Asks for the offscreen driver unless the environment already names one: a caller that
    // wants Xvfb or a real display sets SDL_VIDEODRIVER itself.
    static void PreferOffscreenDriver();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool startedVideo_ = false;
};

}  // namespace tv
