#pragma once

#include "engine/core/World.h"

namespace tv {

class Object;

// A world of one of everything the renderer draws: solid and see-through parts of every
// shape, a character behind a wall (its silhouette), a blob shadow, particles both blended and
// additive, a glow, and an interface of every sprite look with a line of text in both weights.
// The renderer draws it at boot at every quality it may use, so that the driver builds each
// shader variant and every render target before the first frame rather than in the middle of
// the game.
class WarmUpScene {
public:
    WarmUpScene();
    WarmUpScene(const WarmUpScene&) = delete;
    WarmUpScene& operator=(const WarmUpScene&) = delete;

    World& world() { return world_; }

private:
    void Scenery();
    void Character();
    void Effects();
    void Interface();

    World world_;
    Object* canvas_ = nullptr;
};

}  // namespace tv
