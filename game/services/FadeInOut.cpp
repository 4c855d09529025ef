/*
 * Covers and uncovers the screen by moving the alpha of one image and a list of texts. FadeIn
 * starts a routine that moves the colour alphas frame by frame, while FadeOut leaves the movement
 * to the widgets' own cross-fade and starts a second routine that tidies up after it. A missing
 * cover stops a fade before anything moves.
 */
#include "game/services/FadeInOut.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/services/ObjectPath.h"

namespace game {

TV_COMPONENT(FadeInOut) {
    t.Field("ParentObject", &FadeInOut::ParentObject);
    t.Field("BGImage", &FadeInOut::BGImage);
    t.Field("GetTexts", &FadeInOut::GetTexts);
    t.Field("GetTipMessage", &FadeInOut::GetTipMessage);
}

namespace {

// The fade-out's clean-up waits this much past the end of the uncovering, so that it never
// lands on the very frame the cross-fade reaches 0.
constexpr double kEndFadeOutSlack = 0.1;
// A counter summed from frame deltas reaches the duration only up to rounding: sixty frames
// of 1/60 s end a one-second fade on the sixtieth frame, not the one after.
constexpr double kCounterSlack = 1e-6;

tv::Color WithAlpha(tv::Color c, float alpha) {
    c.a = alpha;
    return c;
}

tv::Color LerpColour(const tv::Color& a, const tv::Color& b, float t) {
    return {tv::Lerp(a.r, b.r, t), tv::Lerp(a.g, b.g, t), tv::Lerp(a.b, b.b, t),
            tv::Lerp(a.a, b.a, t)};
}

}  // namespace

void FadeInOut::Awake() {
    Instance = this;
}

// The key joins field name and object path, so two unset fields, or overlays at different paths,
// each get their own single error.
void FadeInOut::ReportMissing(std::string_view field) const {
    const std::string path = ObjectPath(gameObject());
    const std::string name(field);
    tv::Log::ErrorOnce("FadeInOut." + name + ":" + path,
                       "[FadeInOut] " + path + ": " + name + " is not set");
}

tv::Image* FadeInOut::Cover() const {
    tv::Image* cover = BGImage.Get();
    if (!cover) ReportMissing("BGImage");
    return cover;
}

void FadeInOut::FadeIn(float time, bool showTip) {
    tv::Log::Warning(">>> FadeIn");
    if (!Cover()) return;
    if (showTip) {
        if (TipMessage* tips = GetTipMessage.Get())
            tips->RandomTip();
        else
            ReportMissing("GetTipMessage");
    } else {
        // Hides the texts at once through the cross-fade alpha. The routine started below still
        // raises their colour alpha to 1, but the two multiply, so they stay invisible.
        for (const tv::Ref<tv::Text>& text : GetTexts)
            if (text) text->CrossFadeAlpha(0, 0, true);
    }
    StartRoutine(CrossFadeAlphaCOR(1.0f, time));
}

void FadeInOut::FadeOut(float time) {
    tv::Log::Warning(">>> FadeOut");
    tv::Image* cover = Cover();
    if (!cover) return;
    cover->CrossFadeAlpha(0, time, true);
    for (const tv::Ref<tv::Text>& text : GetTexts)
        if (text) text->CrossFadeAlpha(0, time, true);
    StartRoutine(EndFadeOut(time));
}

void FadeInOut::CrossFadeAlphaWithCallBack(float alpha, float duration) {
    if (!Cover()) return;
    StartRoutine(CrossFadeAlphaCOR(alpha, duration));
}

tv::Routine FadeInOut::CrossFadeAlphaCOR(float alpha, float duration) {
    // Holds references rather than raw pointers, because a widget may go away while the routine is
    // suspended; each frame asks for it again.
    const tv::Ref<tv::Image> cover = BGImage;
    // The texts as they are now: one added to the list during the fade is not part of it.
    const std::vector<tv::Ref<tv::Text>> texts = GetTexts;
    if (!cover) co_return;
    const tv::Color coverStart = cover->colour;
    const tv::Color coverTarget = WithAlpha(coverStart, alpha);
    // Sized like the text list so that one index serves all three; the entries of an unset text
    // are never used.
    std::vector<tv::Color> textStart(texts.size());
    std::vector<tv::Color> textTarget(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        textStart[i] = texts[i]->colour;
        textTarget[i] = WithAlpha(textStart[i], alpha);
    }

    double counter = 0;
    // The body runs only for a duration above the slack, so the division below never meets zero.
    while (counter + kCounterSlack < duration) {
        counter += world().time().deltaTime();
        // The last step uses exactly 1, so the colours land on their targets without a rounding
        // remainder. A one-second fade with frames of 0.25 s gives 0.25, 0.5, 0.75 and 1.
        const float t = counter + kCounterSlack >= duration
                            ? 1.0f
                            : std::clamp(static_cast<float>(counter / duration), 0.0f, 1.0f);
        if (tv::Image* c = cover.Get()) c->colour = LerpColour(coverStart, coverTarget, t);
        for (size_t i = 0; i < texts.size(); ++i)
            if (tv::Text* text = texts[i].Get())
                text->colour = LerpColour(textStart[i], textTarget[i], t);
        co_await tv::NextFrame();
    }
}

tv::Routine FadeInOut::EndFadeOut(float time) {
    co_await tv::Wait(time + kEndFadeOutSlack);
    // The colour alphas must reach 0 before the parent is switched off and on. That switch
    // restores the full cross-fade alpha, and a cover still opaque in its colour would fill the
    // screen again.
    if (tv::Image* cover = BGImage.Get()) cover->colour.a = 0;
    for (const tv::Ref<tv::Text>& text : GetTexts)
        if (text) text->colour.a = 0;
    tv::Object* parent = ParentObject.Get();
    // Without the parent the cross-fade alphas stay at 0, and they would hide the next fade-in.
    if (!parent) {
        ReportMissing("ParentObject");
        co_return;
    }
    parent->SetActive(false);
    parent->SetActive(true);
}

}  // namespace game
