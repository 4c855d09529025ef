#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace tv {

RenderSystem::RenderSystem(World& world, Renderer& renderer)
    : WorldSystem(world), renderer_(&renderer) {
    if (UiSystem* ui = world.GetSystem<UiSystem>()) {
        ui->SetTextMetrics(renderer.textMetrics());
        ui->SetScreenSize(renderer.width(), renderer.height());
    }
}

// Systems go in the order they were added, so the interface may be gone already: leave it be.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Resize(int width, int height) {
    if (renderer_) renderer_->Resize(width, height);
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->SetScreenSize(width, height);
}

void RenderSystem::Detach() {
    // The font goes with the renderer; the interface falls back on its estimate.
    if (renderer_)
        if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->SetTextMetrics(nullptr);
    renderer_ = nullptr;
}

void RenderSystem::OnRenderPhase() {
    if (renderer_) renderer_->Render(world());
}

}  // namespace tv
