#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/AdPosition.h"

namespace tv {
class World;
}

namespace game {

class BannerView;

// The banner service of a desktop: its banners are strips of the game's own, drawn at a
// screen edge over every scene, with no network behind them. One lives for the whole run.
class BannerService : public tv::Component {
public:
    static inline tv::Ref<BannerService> Instance;

    // The run's service, made on first need.
    static BannerService& Ensure(tv::World& world);

    // With an empty identifier no banner can load.
    void Initialize(const std::string& applicationId);
    bool initialized() const { return !applicationId_.empty(); }

    // A smart banner (the full width of the screen, its height chosen here) for an ad unit,
    // on an object under owner, so that it ends with it. It shows once loaded.
    BannerView& CreateSmartBanner(const std::string& adUnitId, AdPosition position,
                                  tv::Object& owner);

private:
    std::string applicationId_;
};

}  // namespace game
