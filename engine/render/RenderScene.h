#pragma once

#include <vector>

namespace tv {

class BlobShadow;
class ComponentType;
class DirectionalLight;
class Glow;
class ModelPart;
class ParticleEmitter;
class Silhouette;
class Trail;
class World;

// Everything one frame draws, found in one pass over the world's objects. Components are
// told apart by their registered type (a pointer compare), not by casts, and the lists keep
// their storage from frame to frame.
class RenderScene {
public:
    RenderScene();

    void Gather(const World& world);

    std::vector<const ModelPart*> parts;
    std::vector<const ParticleEmitter*> emitters;
    std::vector<Trail*> trails;
    std::vector<const Glow*> glows;
    std::vector<const BlobShadow*> shadows;
    std::vector<const Silhouette*> silhouettes;
    const DirectionalLight* light = nullptr;  // the first enabled one

private:
    const ComponentType* partType_;
    const ComponentType* emitterType_;
    const ComponentType* trailType_;
    const ComponentType* glowType_;
    const ComponentType* shadowType_;
    const ComponentType* lightType_;
    const ComponentType* silhouetteType_;
};

}  // namespace tv
