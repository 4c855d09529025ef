#pragma once

#include "engine/core/WorldSystem.h"

namespace tv {

class Renderer;

// The renderer's part in the frame loop: in the render phase it draws the frame (and with it
// what only the picture needs: trails remember where they have been). Added by the
// window's code once its renderer is initialised; headless runs never add it, so nothing the
// game depends on happens here. It gives the interface the font's text sizes and the
// renderer's drawable size. A renderer that goes before the world must be detached first,
// which also hands the interface back its own estimate of text sizes.
class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, Renderer& renderer);
    ~RenderSystem() override;

    // The drawable's new size in pixels: the renderer's and the interface's screen.
    void Resize(int width, int height);
    // Stops drawing (the renderer is about to go before the world).
    void Detach();
    Renderer* renderer() const { return renderer_; }

    void OnRenderPhase() override;

private:
    Renderer* renderer_;
};

}  // namespace tv
