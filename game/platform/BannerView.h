#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/AdPosition.h"

namespace game {

class BannerService;

// What a banner is asked to show: the default request, with no targeting of any kind.
struct AdRequest {};

// One banner of the banner service: a strip across the screen at its edge, shown once it
// has loaded. Pressing it opens the maker's page in the store.
class BannerView : public tv::Component {
public:
    // A landscape phone's smart banner, in reference pixels of the 720-pixel-high canvas.
    static constexpr float kHeight = 64;

    std::string adUnitId;
    AdPosition position = AdPosition::Bottom;
    tv::Ref<BannerService> service;

    // Shows the strip; a banner without a service able to serve it shows nothing.
    void LoadAd(const AdRequest& request);
    bool loaded() const { return loaded_; }
    // Removes the banner from the screen and from the scene.
    void Destroy();
    void ClickBanner();

private:
    void BuildStrip();

    bool loaded_ = false;
};

}  // namespace game
