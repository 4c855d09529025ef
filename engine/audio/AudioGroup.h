#pragma once

#include "engine/core/EnumBuilder.h"

namespace tv {

// Which of the audio system's volumes a player follows, besides the master volume.
enum class AudioGroup { Effects, Music };

inline void DescribeEnum(EnumBuilder& e, AudioGroup*) {
    e.Values({"Effects", "Music"});
}

}  // namespace tv
