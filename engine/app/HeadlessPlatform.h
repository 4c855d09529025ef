#pragma once

#include <memory>
#include <string>

#include "engine/app/Platform.h"

namespace tv {

class GlContext;
class Renderer;
class RenderSystem;

// No window, no devices, no waiting: every frame is exactly the fixed delta, so a run with
// the same seed and input repeats line for line, as fast as the machine allows. For a
// screenshot it can draw without a screen (SDL's offscreen driver): only until that one is
// written, so the rest of the run goes at full speed again.
class HeadlessPlatform final : public Platform {
public:
    static constexpr double kDefaultDelta = 1.0 / 60.0;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit HeadlessPlatform(double fixedDelta = kDefaultDelta);
    ~HeadlessPlatform() override;

    // Makes the hidden context and the renderer the screenshot needs. False, with the reason,
    // when this machine cannot draw at all.
    bool OpenOffscreen(std::string& error);

    bool headless() const override { return true; }
    bool Attach(World& world, std::string& error) override;
    void Detach(World& world) override;
    bool PumpEvents(Input& input) override;
    double NextDelta() override { return delta_; }
    void EndFrame(World& world, double frameTime) override;

private:
    void StopDrawing(World& world);

    double delta_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    RenderSystem* drawing_ = nullptr;
};

}  // namespace tv
