#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tv {

class EnumBuilder;

// A collision layer, 0 to 15 (content writes the number). Two colliders make a pair only when
// each one's `collidesWith` holds the other's layer. Pairs kept apart this way never reach the
// narrowphase, so a crowd whose parts mean nothing to each other costs nothing for them.
enum class CollisionLayer : uint8_t {};
void DescribeEnum(EnumBuilder& e, CollisionLayer*);

inline constexpr int kCollisionLayerCount = 16;

// Every layer: what a collider meets unless told otherwise.
std::vector<CollisionLayer> AllLayers();
// Layers as code writes them: Layers({0, 4}). Numbers past the last layer are dropped.
std::vector<CollisionLayer> Layers(std::initializer_list<int> layers);

// A collider's layer and the layers it meets, one bit each.
struct LayerBits {
    uint16_t own = 1;
    uint16_t meets = 0xFFFF;

    static LayerBits Of(CollisionLayer layer, const std::vector<CollisionLayer>& collidesWith);
    bool operator==(const LayerBits&) const = default;
};

}  // namespace tv
