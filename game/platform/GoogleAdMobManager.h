#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/AdPosition.h"
#include "game/platform/BannerView.h"

namespace game {

// The game's door to the banner service: before its first frame it starts the service and
// asks for one banner at a screen edge, which lives until Destroy or the end of this object.
class GoogleAdMobManager : public tv::Component {
public:
    tv::Ref<BannerView> bannerView;
    // The service's identifier, both for the application and for the banner's ad unit; a
    // scene that leaves it empty takes the build's. iOSID is kept for the other platform.
    std::string AndroidID;
    std::string iOSID;
    AdPosition GetAdPosition = AdPosition::Bottom;

    void Awake() override;
    void Start() override;

    void RequestBanner();
    void Destroy();
};

}  // namespace game
