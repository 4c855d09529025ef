/*
 * Turns layer numbers into lists of layers and into the bit masks colliders are filtered by;
 * numbers outside 0 to 15 are dropped or give no bit.
 */
#include "engine/physics/CollisionLayer.h"

#include <string>

#include "engine/core/TypeInfo.h"

namespace tv {

namespace {

uint16_t BitOf(CollisionLayer layer) {
    const auto n = static_cast<unsigned>(layer);
    // The enum can hold up to 255, but the bit for 16 would already not fit the result.
    return n < kCollisionLayerCount ? static_cast<uint16_t>(1u << n) : 0;
}

}  // namespace

void DescribeEnum(EnumBuilder& e, CollisionLayer*) {
    for (int i = 0; i < kCollisionLayerCount; ++i)
        e.Value(std::to_string(i).c_str(), i);
}

std::vector<CollisionLayer> AllLayers() {
    std::vector<CollisionLayer> all;
    all.reserve(kCollisionLayerCount);
    for (int i = 0; i < kCollisionLayerCount; ++i)
        all.push_back(CollisionLayer{static_cast<uint8_t>(i)});
    return all;
}

std::vector<CollisionLayer> Layers(std::initializer_list<int> layers) {
    std::vector<CollisionLayer> out;
    out.reserve(layers.size());
    for (int n : layers)
        if (n >= 0 && n < kCollisionLayerCount)
            out.push_back(CollisionLayer{static_cast<uint8_t>(n)});
    return out;
}

LayerBits LayerBits::Of(CollisionLayer layer, const std::vector<CollisionLayer>& collidesWith) {
    // An empty list leaves `meets` at zero, and duplicates change nothing. Layer 2 with {0, 4}
    // gives own 0x0004 and meets 0x0011.
    LayerBits bits{BitOf(layer), 0};
    for (CollisionLayer l : collidesWith)
        bits.meets = static_cast<uint16_t>(bits.meets | BitOf(l));
    return bits;
}

}  // namespace tv
