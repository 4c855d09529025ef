/*
 * Sorts the live components of a world into one list per drawable kind, plus a single light, for a
 * frame to draw from. The constructor looks up each kind's registry entry once, and Gather
 * compares the type pointers of active components with them. The lists hold bare pointers into the
 * world, so they are good only while those components live, and Gather has to run again before the
 * next frame reads them.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/model/ModelPart.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Glow.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Silhouette.h"
#include "engine/render/Trail.h"

namespace tv {

RenderScene::RenderScene()
    : partType_(&TypeRegistry::Get().Entry<ModelPart>()),
      emitterType_(&TypeRegistry::Get().Entry<ParticleEmitter>()),
      trailType_(&TypeRegistry::Get().Entry<Trail>()),
      glowType_(&TypeRegistry::Get().Entry<Glow>()),
      shadowType_(&TypeRegistry::Get().Entry<BlobShadow>()),
      lightType_(&TypeRegistry::Get().Entry<DirectionalLight>()),
      silhouetteType_(&TypeRegistry::Get().Entry<Silhouette>()) {
    // Starting room, not a limit: a list that outgrows it reallocates and then keeps the larger
    // storage.
    parts.reserve(2048);
    emitters.reserve(128);
    trails.reserve(64);
    glows.reserve(64);
    shadows.reserve(256);
    silhouettes.reserve(8);
}

void RenderScene::Gather(const World& world) {
    parts.clear();
    emitters.clear();
    trails.clear();
    glows.clear();
    shadows.clear();
    silhouettes.clear();
    // Without this reset the first-light test below would keep last frame's light, which may be
    // gone.
    light = nullptr;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            const ComponentType* type = c->type();
            // An exact match: a component registered under another type is passed over, even if
            // its class derives from one of these.
            if (type == partType_)
                parts.push_back(static_cast<const ModelPart*>(c.get()));
            else if (type == emitterType_)
                emitters.push_back(static_cast<const ParticleEmitter*>(c.get()));
            else if (type == trailType_)
                trails.push_back(static_cast<Trail*>(c.get()));
            else if (type == glowType_)
                glows.push_back(static_cast<const Glow*>(c.get()));
            else if (type == shadowType_)
                shadows.push_back(static_cast<const BlobShadow*>(c.get()));
            else if (type == silhouetteType_)
                silhouettes.push_back(static_cast<const Silhouette*>(c.get()));
            else if (type == lightType_ && !light)
                light = static_cast<const DirectionalLight*>(c.get());
        }
    }
}

}  // namespace tv
