#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// An on-screen text written in the game's four languages. It shows the current language's
// text and follows the player's pick while its scene lives.
class TextLocalization : public tv::Component {
public:
    // The text widget on this object, found before the first frame.
    tv::Ref<tv::Text> GetText;
    // Shown for "US" and for every code the game has no text of.
    std::string TextUS;
    std::string TextKR;
    std::string TextJP;
    std::string TextCN;

    void Start() override;
    void OnDestroy() override;

    void SetText(const std::string& lang);
    void CommonFunc_OnChangeLang(const std::string& obj);

private:
    const std::string& TextFor(const std::string& lang) const;
};

}  // namespace game
