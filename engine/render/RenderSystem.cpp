#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlMemory.h"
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
    if (!renderer_) return;
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->SetTextMetrics(nullptr);
    renderer_ = nullptr;
    // At the end of a run, while the log is still open: the memory the game itself decides on
    // in GL objects, told apart from what the driver keeps.
    using Kind = GlMemory::Kind;
    Log::Debug(
        "[Renderer] GL objects: {} KB at most, {} KB at exit ({} KB buffers, {} KB "
        "textures, {} KB render targets)",
        GlMemory::PeakBytes() / 1024, GlMemory::Bytes() / 1024,
        GlMemory::Bytes(Kind::Buffer) / 1024, GlMemory::Bytes(Kind::Texture) / 1024,
        GlMemory::Bytes(Kind::Renderbuffer) / 1024);
}

void RenderSystem::OnRenderPhase() {
    if (renderer_) renderer_->Render(world());
}

}  // namespace tv
