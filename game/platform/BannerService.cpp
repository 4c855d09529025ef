/*
 * Makes the run's one banner service on demand, and banner objects under their owners, each handed
 * back still unloaded: nothing shows until LoadAd is called on it.
 */
#include "game/platform/BannerService.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/platform/BannerView.h"

namespace game {

TV_COMPONENT(BannerService) {}

BannerService& BannerService::Ensure(tv::World& world) {
    if (BannerService* service = Instance.Get()) return *service;
    tv::Object& o = world.CreateObject("BannerService");
    // Without this the service would end with the scene that first needed it.
    o.DontDestroyOnLoad();
    BannerService* service = o.AddComponent<BannerService>();
    Instance = service;
    return *service;
}

void BannerService::Initialize(const std::string& applicationId) {
    applicationId_ = applicationId;
}

BannerView& BannerService::CreateSmartBanner(const std::string& adUnitId, AdPosition position,
                                             tv::Object& owner) {
    tv::Object& o = world().CreateObject("Banner", &owner.transform());
    auto* view = o.AddComponent<BannerView>();
    view->adUnitId = adUnitId;
    view->position = position;
    // LoadAd reads the identifier, position and service, so all three are set before the view is
    // returned.
    view->service = this;
    return *view;
}

}  // namespace game
