/*
 * Fills in the banner identifiers in Awake, starts the banner service in Start, and from then on
 * holds the current banner through bannerView. Start and the registered RequestBanner method share
 * one path: the old view is destroyed, a new one is created, and an ad is loaded into it. Awake
 * has to run before Start, because Start passes AndroidID on as it finds it.
 */
#include "game/platform/GoogleAdMobManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/platform/BannerService.h"
#include "game/platform/ServiceSettings.h"

namespace game {

TV_COMPONENT(GoogleAdMobManager) {
    t.Field("AndroidID", &GoogleAdMobManager::AndroidID);
    t.Field("iOSID", &GoogleAdMobManager::iOSID);
    t.Field("GetAdPosition", &GoogleAdMobManager::GetAdPosition);
    t.Method("RequestBanner", &GoogleAdMobManager::RequestBanner);
    t.Method("Destroy", &GoogleAdMobManager::Destroy);
}

void GoogleAdMobManager::Awake() {
    const ServiceSettings& settings = ServiceSettings::Of(world());
    if (AndroidID.empty()) AndroidID = settings.bannerAndroidId;
    if (iOSID.empty()) iOSID = settings.bannerIosId;
}

void GoogleAdMobManager::Start() {
    tv::Log::Info("[GoogleAdMobManager] Initialize");
    BannerService::Ensure(world()).Initialize(AndroidID);
    RequestBanner();
}

void GoogleAdMobManager::RequestBanner() {
    // A second request replaces the banner instead of leaving the first one on screen.
    if (BannerView* old = bannerView.Get()) old->Destroy();
    BannerView& banner =
        BannerService::Ensure(world()).CreateSmartBanner(AndroidID, GetAdPosition, gameObject());
    bannerView = &banner;
    banner.LoadAd(AdRequest{});
    tv::Log::Info("[GoogleAdMobManager] RequestBanner");
}

void GoogleAdMobManager::Destroy() {
    // After the first call bannerView is null, so calling this again without a new request does
    // nothing.
    if (BannerView* banner = bannerView.Get()) banner->Destroy();
    bannerView = nullptr;
}

}  // namespace game
