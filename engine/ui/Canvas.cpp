/*
 * Enlists a canvas with the interface system while it is enabled, and derives its uniform scale
 * and its size in reference pixels from the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace tv {

void DescribeEnum(EnumBuilder& e, CanvasScaleMode*) {
    e.Values({"MatchHeight", "MatchWidth"});
}

TV_COMPONENT(Canvas) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

Vec2 Canvas::screenSize() const {
    // AddCanvas sets ui_; until then the size is looked up through the world.
    return ui_ ? ui_->screenSize() : UiSystem::ScreenSizeOf(world());
}

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    const bool byWidth = scaleMode == CanvasScaleMode::MatchWidth;
    const float reference = byWidth ? referenceResolution.x : referenceResolution.y;
    // Written as a negation so that NaN is caught too; size() divides by the result.
    if (!(reference > 0)) {
        Log::WarningOnce("canvas-ref:" + gameObject().name(),
                         "[Canvas] " + gameObject().name() +
                             ": referenceResolution must be positive; drawing at screen scale");
        return 1;
    }
    // A 1280x720 reference matched by height on a 2400x1080 screen gives 1080 / 720 = 1.5, so
    // size() is 1600x720.
    return (byWidth ? screen.x : screen.y) / reference;
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

}  // namespace tv
