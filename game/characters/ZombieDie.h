#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tv {
class Object;
}

namespace game {

// Dresses a dead-zombie model: switches on one head and one body of its variants.
class ZombieDie : public tv::Component {
public:
    std::vector<tv::Ref<tv::Object>> Header;
    std::vector<tv::Ref<tv::Object>> Body;

    // Index 0 and below switch nothing on: the model's own default shows.
    void Init(int32_t header, int32_t body);
};

}  // namespace game
