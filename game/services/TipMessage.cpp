/*
 * Puts a randomly drawn entry of Tips into the GetText widget each time RandomTip is called.
 */
#include "game/services/TipMessage.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/ObjectPath.h"

namespace game {

TV_COMPONENT(TipMessage) {
    t.Field("GetText", &TipMessage::GetText);
}

void TipMessage::RandomTip() {
    // Drawn before the widget is checked, so a call that shows nothing still uses up a random
    // number.
    const int index = world().random().Range(0, static_cast<int>(Tips.size()));
    tv::Text* text = GetText.Get();
    if (!text) {
        const std::string path = ObjectPath(gameObject());
        tv::Log::ErrorOnce("TipMessage.GetText:" + path,
                           "[TipMessage] " + path + ": GetText is not set; no tip is shown");
        return;
    }
    text->SetText(Tips[static_cast<size_t>(index)]);
}

}  // namespace game
