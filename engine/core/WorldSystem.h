#pragma once

namespace tv {

class World;

// An engine service with a part in the frame loop (input, physics, tweens, rendering).
class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
    virtual ~WorldSystem() = default;

    virtual void OnInputPhase() {}    // frame phase 1
    virtual void OnPhysicsPhase() {}  // frame phase 2
    virtual void OnTweenPhase() {}    // frame phase 5, after the due routines
    virtual void OnRenderPhase() {}   // frame phase 7
    virtual void OnFrameEnd() {}      // after phase 9
    virtual void OnSceneChanged() {}  // a scene load has just taken effect

    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace tv
