/*
 * Builds a banner's strip from interface widgets and opens the store's developer page when it is
 * pressed. LoadAd checks the service and the identifiers, then builds the strip within the same
 * call. The identifiers only decide whether the strip appears; its text and page do not depend on
 * them.
 */
#include "game/platform/BannerView.h"

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/platform/BannerService.h"
#include "game/platform/OverlayWidgets.h"
#include "game/platform/ServiceSettings.h"

namespace game {

TV_COMPONENT(BannerView) {
    // BuildStrip binds the press by this string, so the two spellings must stay the same.
    t.Method("ClickBanner", &BannerView::ClickBanner);
}

namespace {
const tv::Color kStripColour{0.12f, 0.1f, 0.14f, 0.92f};
constexpr OverlayWords kMoreGames{"More games from the makers of Torvane",
                                  "Torvane 제작진의 다른 게임", "Torvane 開発者の他のゲーム",
                                  "Torvane 开发者的更多游戏"};

// The strip's vertical anchor: 1 at the top edge, 0 at the bottom, 0.5 across the middle.
float EdgeOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            return 1;
        case AdPosition::Center:
            return 0.5f;
        default:
            return 0;
    }
}
}  // namespace

void BannerView::LoadAd(const AdRequest& /*request*/) {
    // One view never gets two strips. A refused call leaves loaded_ false, so LoadAd can be tried
    // again once the service has its identifier.
    if (loaded_) return;
    const BannerService* server = service.Get();
    if (!server || !server->initialized() || adUnitId.empty()) {
        tv::Log::Warning("[BannerService] banner not loaded: the service has no identifier");
        return;
    }
    BuildStrip();
    loaded_ = true;
    world().trace().Write("banner", AdPositionName(position));
}

void BannerView::BuildStrip() {
    tv::Object& canvas =
        OverlayWidgets::Canvas(transform(), "BannerCanvas", OverlayWidgets::kSortOrder - 1);
    const float edge = EdgeOf(position);
    // The anchors run from 0 to 1 across, so the strip spans the width; vertically they are equal,
    // so its height is kHeight alone. For TopLeft, edge is 1 and the anchors are {0, 1} and {1,
    // 1}.
    tv::Image& strip = OverlayWidgets::Rectangle(canvas, "BannerStrip", {0, edge}, {1, edge},
                                                 {0, kHeight}, kStripColour, true);
    OverlayWidgets::OnPress(strip.gameObject(), *this, "ClickBanner");
    tv::Text& label = OverlayWidgets::Label(strip.gameObject(), "Label",
                                            kMoreGames.InCurrentLanguage(), 28, {0, 0}, {0, 0});
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
}

void BannerView::Destroy() {
    // Takes the whole object, not just this component, since CreateSmartBanner made it for this
    // banner alone.
    world().Destroy(&gameObject());
}

void BannerView::ClickBanner() {
    auto* app = world().GetSystem<tv::AppInfo>();
    const std::string& page = ServiceSettings::Of(world()).storeDeveloperPage;
    if (app && !page.empty()) app->OpenUrl(page);
}

}  // namespace game
