/*
 * Passes rewarded-video requests to the service and decides when an automatic video is due. Awake
 * fills in empty keys before Start initialises the service with one, so that order matters.
 * Showing is asynchronous: ShowVideoAd hands over HandleShowResult as a callback, and a finished
 * video goes on from there to EventAdsSuccess. CheckAds is the paced way in and keeps its count in
 * the persistent store.
 */
#include "game/platform/TzAdManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PersistentStore.h"
#include "game/platform/RewardedVideoService.h"
#include "game/platform/ServiceSettings.h"
#include "game/services/Peers.h"
#include "game/services/PersistentKeys.h"

namespace game {

TV_COMPONENT(TzAdManager) {
    t.Field("iOSKey", &TzAdManager::iOSKey);
    t.Field("AndroidKey", &TzAdManager::AndroidKey);
    t.Method("ShowVideoAd", &TzAdManager::ShowVideoAd);
    t.Method("CheckAds", &TzAdManager::CheckAds);
    t.Method("ShowBanner", &TzAdManager::ShowBanner);
    t.Method("HideBanner", &TzAdManager::HideBanner);
}

void TzAdManager::Awake() {
    Instance = this;
    const ServiceSettings& settings = ServiceSettings::Of(world());
    // A key typed into the scene wins; the build's setting only fills an empty one.
    if (AndroidKey.empty()) AndroidKey = settings.videoAndroidGameId;
    if (iOSKey.empty()) iOSKey = settings.videoIosGameId;
    RewardedVideoService::Ensure(world());
}

void TzAdManager::Start() {
    RewardedVideoService::Ensure(world()).Initialize(AndroidKey);
}

void TzAdManager::ShowVideoAd() {
    RewardedVideoService::Ensure(world()).Show(kPlacement, &TzAdManager::HandleShowResult);
}

void TzAdManager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            tv::Log::Error("Video failed to show");
            break;
        case ShowResult::Skipped:
            tv::Log::Warning("Video was skipped - Do NOT reward the player");
            break;
        case ShowResult::Finished:
            tv::Log::Info("Video completed - Offer a reward to the player");
            EventAdsSuccess();
            break;
    }
}

void TzAdManager::EventAdsSuccess() {
    // Calling an empty std::function throws, so an unset handler has to be skipped.
    if (OnAdsSuccess) OnAdsSuccess();
}

tv::PersistentStore* TzAdManager::Store() const {
    return Peers::Store(world(), "TzAdManager:store",
                        "[TzAdManager] no persistent store: no pacing");
}

void TzAdManager::CheckAds() {
    tv::PersistentStore* store = Store();
    if (!store) return;
    const char* key = PersistentKeys::AutoAd;
    // The first check ever only creates the counter. The checks after it store 1, 2, 3 and 4, and
    // the sixth shows a video; from then on every fifth does.
    if (!store->HasKey(key)) {
        store->SetInt(key, 0);
        return;
    }
    // A damaged negative counter starts the count again rather than holding videos off for
    // billions of checks.
    const int n = std::max(store->GetInt(key), 0);
    if (n + 1 < kAdsEvery) {
        store->SetInt(key, n + 1);
        return;
    }
    // Reset before the outcome is known, so a failed or skipped video also waits a full round.
    store->SetInt(key, 0);
    ShowVideoAd();
}

void TzAdManager::ShowBanner() {}

void TzAdManager::HideBanner() {}

}  // namespace game
