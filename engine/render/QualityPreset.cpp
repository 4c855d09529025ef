/*
 * Maps a quality level to a shared, constant preset by clamping it into a table built on the first
 * call, so the reference returned stays valid for the rest of the run.
 */
#include "engine/render/QualityPreset.h"

#include <algorithm>
#include <array>

#include "engine/model/ModelPart.h"

namespace tv {

const QualityPreset& QualityPreset::ForLevel(int level) {
    static const std::array<QualityPreset, 6> kPresets = {{
        {0.5f, 0, ShadowDetail::None, 0.25f, false, 0, 16, ModelPart::kMinDetail},
        {1.0f, 0, ShadowDetail::Hard, 0.5f, false, 0, 16, ModelPart::kMinDetail},
        {1.0f, 0, ShadowDetail::Soft, 0.75f, false, 1, 12, 0},
        {1.0f, 2, ShadowDetail::Soft, 0.75f, true, 2, 10, 0},
        {1.0f, 4, ShadowDetail::Cast, 1.0f, true, 3, 8, 0, true},
        {1.0f, 4, ShadowDetail::Cast, 1.0f, true, 3, 5, 0, true},
    }};
    // Level 9 gets entry 5 and level -2 entry 0.
    return kPresets[static_cast<size_t>(std::clamp(level, 0, 5))];
}

}  // namespace tv
