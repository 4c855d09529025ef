/*
 * Shows one of four texts on the tv::Text of its own object and follows the language-change event.
 * Start applies the current language and then subscribes; a later pick arrives through the event
 * and takes the same path through SetText, which updates the widget and has CommonFunc save the
 * code.
 */
#include "game/services/TextLocalization.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "game/services/CommonFunc.h"
#include "game/services/Peers.h"

namespace game {

TV_COMPONENT(TextLocalization) {
    t.Field("TextUS", &TextLocalization::TextUS);
    t.Field("TextKR", &TextLocalization::TextKR);
    t.Field("TextJP", &TextLocalization::TextJP);
    t.Field("TextCN", &TextLocalization::TextCN);
    t.Method("SetText", &TextLocalization::SetText);
}

void TextLocalization::Start() {
    GetText = GetComponent<tv::Text>();
    // Returning here also skips the subscription, so a component without a widget neither follows
    // nor saves a pick.
    if (!GetText) {
        tv::Log::Error("[TextLocalization] GetText not found");
        return;
    }
    // Without the settings store (a boot scene that lacks it) the text still reads, in
    // English, and still follows a pick.
    const CommonFunc* settings = CommonFunc::Instance.Get();
    SetText(settings ? settings->CurrentLang : std::string(LanguageTable::US));
    CommonFunc::OnChangeLang.Add(this, &TextLocalization::CommonFunc_OnChangeLang);
}

// A text of an unloaded scene must never be called again.
void TextLocalization::OnDestroy() {
    CommonFunc::OnChangeLang.Remove(this, &TextLocalization::CommonFunc_OnChangeLang);
}

void TextLocalization::CommonFunc_OnChangeLang(const std::string& obj) {
    SetText(obj);
}

void TextLocalization::SetText(const std::string& lang) {
    tv::Log::Info("[TextLocalization] SetText: {}", lang);
    if (tv::Text* text = GetText.Get()) text->SetText(TextFor(lang));
    // Each listening text saves the code, so one pick stores the same value once per text.
    if (CommonFunc* settings =
            Peers::Required(CommonFunc::Instance, "TextLocalization.CommonFunc",
                            "[TextLocalization] CommonFunc.Instance not found: language not kept"))
        settings->SaveLanguage(lang);
}

// Any other code reads as English: "FR" gives TextUS. The reference points into this component's
// own fields.
const std::string& TextLocalization::TextFor(const std::string& lang) const {
    if (lang == LanguageTable::KR) return TextKR;
    if (lang == LanguageTable::JP) return TextJP;
    if (lang == LanguageTable::CN) return TextCN;
    return TextUS;
}

}  // namespace game
