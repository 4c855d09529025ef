#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace tv {

class TextMetrics;
class World;

// What the last frame cost, for tests and the benchmark.
struct RenderStats {
    int drawCalls = 0;
    int partsDrawn = 0;   // model parts inside the view
    int partsCulled = 0;  // model parts outside it
    int triangles = 0;
    int effectQuads = 0;  // particles, trail segments, glows and shadows
    int widgets = 0;
    int textTexturesBuilt = 0;  // text lines rasterised this frame (the rest came from the cache)
    int width = 0;              // the 3D view's size after the quality level's render scale
    int height = 0;
    int msaaSamples = 0;
    int qualityStep = 0;  // how far the level has stepped down to hold the frame rate (0: not)
};

// The OpenGL 3.3 core renderer: the 3D view of the main camera (model parts, light, fog,
// blob shadows, particles, trails and glows) and the interface on top of it.
//
// How a window uses it (the window's code owns the SDL window and the GL context):
//
//   // SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24) before the window: with a depth buffer in
//   // the window the renderer draws straight into it, with no copy. Then, after
//   // SDL_GL_CreateContext and SDL_GL_MakeCurrent, with the drawable size in pixels:
//   tv::Renderer renderer;
//   std::string error;
//   if (!renderer.Init(drawableWidth, drawableHeight, error)) { ...one line, run headless... }
//   world.AddSystem<tv::RenderSystem>(renderer);   // after EngineServices::Add
//   // on SDL_WINDOWEVENT_SIZE_CHANGED (drawable pixels again):
//   world.GetSystem<tv::RenderSystem>()->Resize(w, h);
//   // every frame World::Step draws through RenderSystem in its render phase. A screenshot
//   // of the frame just drawn, taken before SDL_GL_SwapWindow (after it the back buffer
//   // holds nothing):
//   renderer.SaveScreenshot("shot.png", error);
//   // before the context goes: world.GetSystem<tv::RenderSystem>()->Detach(); renderer.Shutdown();
//
// The finished frame is in the context's default framebuffer (the window's back buffer) when
// it has a complete one, else in a framebuffer of the renderer's, so that the same calls work
// in a window, under Xvfb and with SDL's offscreen driver. Every call needs the context
// current on this thread. Nothing here allocates per frame once the first frames have filled
// the caches.
class Renderer {
public:
    // The fonts of every text, each character from the first that has it: Latin, then Hangul,
    // kana and Chinese with a real bold. The build cuts both down to the game's own texts.
    static std::vector<FontLibrary::Face> DefaultFonts();

    struct Options {
        std::vector<FontLibrary::Face> fontFiles = DefaultFonts();
        // Image sprites are read from NAME.png here (and a few built-in shapes, see README).
        std::filesystem::path spriteFolder;
    };

    Renderer();
    explicit Renderer(Options options);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Compiles shaders and makes the framebuffers for a drawable of this many pixels. False,
    // with the reason, when the context cannot do it (not 3.3 core, a shader fails). Fonts
    // that cannot be opened are not such a reason: with none, texts are left out, with an
    // error in the log, and laid out by the estimate.
    bool Init(int width, int height, std::string& error);
    bool initialised() const;
    // The drawable's new size in pixels; sizes below 1 are taken as 1.
    void Resize(int width, int height);
    int width() const;
    int height() const;

    // One frame of the world as it is now: its main camera's view (or the background colour
    // alone without one), the interface on top, at the quality level of its RenderSettings.
    void Render(World& world);
    // How long the frame just shown kept the machine busy (its work, without any wait for the
    // screen) against the screen's refresh, both in seconds. From quality 3 up, a level whose
    // frames keep running past the refresh steps down within itself and back up when there is
    // room (engine/render/README.md); the first time it does, one line says so. Runs that must
    // repeat exactly (a fixed frame time, headless) never report.
    void ReportFrame(double busySeconds, double refreshSeconds);
    // The last frame, 4 bytes (RGBA) a pixel, rows from the top, as an image file stores them.
    // In a window, only until its buffers are swapped.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    // The last frame as a PNG file, under the same condition. False, with the reason, when it
    // cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    // Frees the GL objects; needs the context still current. The destructor does it too.
    void Shutdown();

    // Text sizes from the font, for UiSystem::SetTextMetrics (RenderSystem hands them over);
    // null when the font could not be opened.
    const TextMetrics* textMetrics() const;
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
