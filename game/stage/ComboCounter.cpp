/*
 * Counts the hero's landed blows as a run and animates it, along with a small pool of point labels
 * that rise after kills. AddHit and AddKill only set counts, texts and ages; Update moves the ages
 * on each frame and turns them into scale, height and alpha. A negative age means that animation
 * is idle, so setting it to 0 starts or restarts it. Awake makes the texts, so it has to run
 * before a blow can be shown.
 */
#include "game/stage/ComboCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/services/CommonFunc.h"
#include "game/services/LanguageTable.h"

namespace game {

TV_COMPONENT(ComboCounter) {
    t.Field("Window", &ComboCounter::Window);
}

namespace {

// Reference pixels of the canvas: under the hero's energy bar at the top left, clear of the
// score, of the arrow that points on at the right and of the buttons at the bottom.
constexpr float kLeft = 40;
constexpr float kHeight = 0.8f;
constexpr float kPointsBelow = -56;
constexpr float kRiseBy = 70;
constexpr float kRiseSeconds = 0.9f;
constexpr float kPopSeconds = 0.16f;
constexpr float kPopScale = 1.45f;
const tv::Color kCountColour{1, 0.78f, 0.2f, 1};
const tv::Color kPointsColour{1, 1, 0.85f, 1};

// The word after the count, in the player's language; English without the settings.
const char* ComboWord() {
    const CommonFunc* settings = CommonFunc::Instance.Get();
    if (!settings) return "COMBO";
    const std::string& lang = settings->CurrentLang;
    if (lang == LanguageTable::KR) return "콤보";
    if (lang == LanguageTable::JP) return "コンボ";
    if (lang == LanguageTable::CN) return "连击";
    return "COMBO";
}

}  // namespace

void ComboCounter::Awake() {
    Instance = this;
    count_ = MakeText("Combo", 0, 46);
    count_->gameObject().SetActive(false);
    for (int i = 0; i < kRisingPoints; ++i) {
        rising_[static_cast<size_t>(i)].text = MakeText("Combo Points", kPointsBelow, 34);
        rising_[static_cast<size_t>(i)].text->gameObject().SetActive(false);
    }
}

tv::Text* ComboCounter::MakeText(const char* name, float y, int fontSize) {
    tv::Object& o = world().CreateObject(name, &transform());
    auto* text = o.AddComponent<tv::Text>();
    text->anchorMin = text->anchorMax = {0, kHeight};
    text->pivot = {0, 0.5f};
    text->anchoredPosition = {kLeft, y};
    text->size = {360, 64};
    text->fontSize = fontSize;
    text->bold = true;
    text->wrap = false;
    text->alignment = tv::TextAlignment::MiddleLeft;
    text->colour = kCountColour;
    return text;
}

void ComboCounter::AddHit() {
    ++hits_;
    sinceHit_ = 0;
    // A single blow is counted but not shown; the text first appears at 2.
    if (hits_ >= 2) ShowCount();
}

void ComboCounter::AddKill(int points) {
    if (points <= 0) return;
    // The slots are used in turn, so a fifth kill within kRiseSeconds takes over the oldest label
    // still rising and restarts it with the new points.
    Rising& r = rising_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % kRisingPoints;
    if (tv::Text* text = r.text.Get()) {
        text->SetText("+" + std::to_string(points));
        // The previous rise faded this text's alpha out, so the whole colour is set again before
        // the label is reused.
        text->colour = kPointsColour;
        text->anchoredPosition = {kLeft, kPointsBelow};
        text->gameObject().SetActive(true);
        r.age = 0;
    }
}

void ComboCounter::Break() {
    hits_ = 0;
    if (tv::Text* count = count_.Get()) count->gameObject().SetActive(false);
}

void ComboCounter::ShowCount() {
    tv::Text* count = count_.Get();
    if (!count) return;
    count->SetText(std::to_string(hits_) + " " + ComboWord());
    count->colour = kCountColour;
    count->gameObject().SetActive(true);
    popAge_ = 0;
}

void ComboCounter::Update() {
    const float dt = world().time().deltaTime();
    if (hits_ > 0) {
        sinceHit_ += dt;
        // Ending the run here sets hits_ to 0, which makes the fade below skip the text just
        // hidden.
        if (sinceHit_ >= Window) Break();
    }
    if (tv::Text* count = count_.Get(); count && popAge_ >= 0) {
        popAge_ += dt;
        const float t = std::min(popAge_ / kPopSeconds, 1.0f);
        // Eases out from kPopScale to 1, fast at first: 1.45 at t = 0, about 1.11 at t = 0.5 and
        // exactly 1 at t = 1.
        const float s = kPopScale + (1 - kPopScale) * t * (2 - t);
        count->transform().SetLocalScale({s, s, 1});
        if (t >= 1) popAge_ = -1;
    }
    // The count fades over the last third of its window.
    if (tv::Text* count = count_.Get(); count && hits_ >= 2) {
        // With a Window of 2 the alpha stays 1 until about 1.33 seconds after the last blow, is
        // 0.6 at 1.6 seconds and nears 0 at 2. The next blow resets sinceHit_, which brings it
        // back to full.
        const float fade = std::clamp((Window - sinceHit_) / (Window / 3), 0.0f, 1.0f);
        count->colour.a = fade;
    }
    for (Rising& r : rising_)
        Animate(r, dt);
}

void ComboCounter::Animate(Rising& r, float dt) {
    if (r.age < 0) return;
    tv::Text* text = r.text.Get();
    if (!text) return;
    r.age += dt;
    const float t = r.age / kRiseSeconds;
    if (t >= 1) {
        r.age = -1;
        text->gameObject().SetActive(false);
        return;
    }
    // The height eases out from -56 to 14, passing -3.5 halfway. Alpha holds at 1 for the first
    // 60% of the rise, then falls evenly: 0.5 at t = 0.8.
    text->anchoredPosition = {kLeft, kPointsBelow + kRiseBy * t * (2 - t)};
    text->colour.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
}

}  // namespace game
