#include "engine/render/AdaptiveQuality.h"

#include <algorithm>

namespace tv {

bool AdaptiveQuality::Report(double frameSeconds, double refreshSeconds) {
    if (level_ < kFirstAdaptiveLevel || !(refreshSeconds > 0) || !(frameSeconds >= 0)) return false;
    if (frameSeconds > refreshSeconds * kSlowShare) ++slow_;
    // A step up that brings slow frames goes back at once, not at the end of the stretch: a
    // machine that cannot bear it shows no more than those frames.
    if (++frames_ < kWindow && !(trying_ && slow_ >= kTrySlowFrames)) return false;
    const int before = step_;
    Decide();
    frames_ = slow_ = 0;
    return step_ != before;
}

void AdaptiveQuality::Decide() {
    // A sixth of the stretch past the refresh is a stutter anyone sees; right after a step
    // up, two such frames say the step was too much.
    if (slow_ >= (trying_ ? kTrySlowFrames : kSlowFrames)) {
        if (trying_) tryAfter_ = std::min(tryAfter_ * 2, kMostTryWindows);
        trying_ = false;
        calmWindows_ = 0;
        if (step_ < kMaxStep) ++step_;
        sawSlow_ = true;
        return;
    }
    if (slow_ > 0) {
        calmWindows_ = 0;
        return;
    }
    trying_ = false;  // a step up that holds is a step like any other
    if (step_ > 0 && ++calmWindows_ >= tryAfter_) {
        --step_;
        calmWindows_ = 0;
        trying_ = true;
    }
}

void AdaptiveQuality::SetLevel(int level) {
    if (level == level_) return;
    level_ = level;
    step_ = frames_ = slow_ = calmWindows_ = 0;
    tryAfter_ = kFirstTryWindows;
    trying_ = false;
}

bool AdaptiveQuality::TakeFirstSlowdown() {
    if (!sawSlow_ || toldSlow_) return false;
    toldSlow_ = true;
    return true;
}

QualityPreset AdaptiveQuality::Apply(const QualityPreset& preset, int step) {
    QualityPreset p = preset;
    // Multisampling multiplies every pixel's fill: the costliest thing a level draws.
    if (step >= 1) p.msaaSamples = 0;
    // Light and fog per pixel, with the glints and rims that need them.
    if (step >= 2) {
        p.pixelShading = false;
        p.highlights = false;
    }
    // A smaller 3D view, stretched to the window; the interface stays at full size.
    if (step >= 3) p.renderScale = std::min(p.renderScale, 0.75f);
    return p;
}

std::string AdaptiveQuality::Describe(int step) {
    switch (std::clamp(step, 0, kMaxStep)) {
        case 0:
            return "everything the level draws";
        case 1:
            return "edges unsmoothed";
        case 2:
            return "edges unsmoothed, light per vertex";
        default:
            return "edges unsmoothed, light per vertex, the 3D view at 75 %";
    }
}

}  // namespace tv
