#include "engine/app/HeadlessPlatform.h"

#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace tv {

HeadlessPlatform::HeadlessPlatform(double fixedDelta) : delta_(fixedDelta) {}

// The renderer's GL objects go while its context is still there.
HeadlessPlatform::~HeadlessPlatform() {
    renderer_.reset();
    context_.reset();
}

bool HeadlessPlatform::OpenOffscreen(std::string& error) {
    GlContext::PreferOffscreenDriver();
    context_ = std::make_unique<GlContext>();
    renderer_ = std::make_unique<Renderer>();
    if (context_->Create(kWidth, kHeight, error) && renderer_->Init(kWidth, kHeight, error))
        return true;
    renderer_.reset();
    context_.reset();
    return false;
}

bool HeadlessPlatform::Attach(World& world, std::string& /*error*/) {
    if (renderer_) drawing_ = &world.AddSystem<RenderSystem>(*renderer_);
    return true;
}

void HeadlessPlatform::Detach(World& world) {
    StopDrawing(world);
    if (renderer_)
        if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->SetTextMetrics(nullptr);
}

bool HeadlessPlatform::PumpEvents(Input& /*input*/) {
    // Nothing to read: a headless run hears only its input script.
    return true;
}

void HeadlessPlatform::EndFrame(World& world, double frameTime) {
    if (!drawing_ || !shots_) return;
    shots_->AfterFrame(*renderer_, frameTime);
    if (shots_->settled()) StopDrawing(world);
}

void HeadlessPlatform::StopDrawing(World& world) {
    if (!drawing_) return;
    drawing_->Detach();
    drawing_ = nullptr;
    // Texts keep the font's measures for the rest of the run, as they had until now.
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->SetTextMetrics(renderer_->textMetrics());
}

}  // namespace tv
