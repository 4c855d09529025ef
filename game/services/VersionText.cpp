#include "game/services/VersionText.h"

#include <string>

#include "engine/app/AppInfo.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

TV_COMPONENT(VersionText) {}

void VersionText::Start() {
    GetText = GetComponent<tv::Text>();
    if (!GetText) {
        tv::Log::Error("[VersionText] GetText is not found.");
        return;
    }
    // The runner hands the build's version to the application info; a world built without
    // it (a tool, a test) still shows the version this library was built as.
    const auto* app = world().GetSystem<tv::AppInfo>();
    const std::string version = app ? app->version() : std::string(TORVANE_VERSION);
    GetText->SetText("Ver: " + version);
}

}  // namespace game
