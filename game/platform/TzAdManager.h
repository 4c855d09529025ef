#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/ShowResult.h"

namespace tv {
class PersistentStore;
}

namespace game {

// The game's door to the rewarded-video service: it starts the service, shows a video at
// every game over and hears how it ended, and paces automatic videos with a counter kept in
// the persistent store. One per scene that shows videos.
class TzAdManager : public tv::Component {
public:
    static inline tv::Ref<TzAdManager> Instance;

    static constexpr const char* kPlacement = "rewardedVideo";
    // Every fifth pacing check shows a video.
    static constexpr int kAdsEvery = 5;

    // The service's game identifiers; a scene that leaves them empty takes the build's.
    std::string iOSKey;
    std::string AndroidKey;

    // Called when a video was watched to the end. Nothing in the game sets these yet.
    static inline std::function<void()> OnAdsSuccess;
    static inline std::function<void()> OnAdsSkip;
    static inline std::function<void()> OnAdsFail;

    void Awake() override;
    void Start() override;

    // Asks for a video and returns at once; the outcome comes to HandleShowResult later.
    void ShowVideoAd();
    // Reads no state of the facade, so that an outcome arriving after its scene has ended
    // is still heard.
    static void HandleShowResult(ShowResult result);
    static void EventAdsSuccess();
    void CheckAds();
    void ShowBanner();
    void HideBanner();

private:
    tv::PersistentStore* Store() const;
};

}  // namespace game
