#include "game/stage/ButtonSP.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ObjectPath.h"

namespace game {

TV_COMPONENT(ButtonSP) {
    t.Field("TimeCharge", &ButtonSP::TimeCharge);
    t.Field("ChargeImage", &ButtonSP::ChargeImage);
    t.Field("GetButton", &ButtonSP::GetButton);
    t.Method("ResetTime", &ButtonSP::ResetTime);
    t.Method("ButtonAble", &ButtonSP::ButtonAble);
}

namespace {

constexpr const char* kChargingRoutine = "Charging";

double MillisBetween(int64_t fromMicros, int64_t toMicros) {
    return static_cast<double>(toMicros - fromMicros) / 1000.0;
}

}  // namespace

// Time since the epoch, not the local time of day: a daylight-saving change is no change of
// the clock and must not put a recharge back (or forward) by an hour.
int64_t ButtonSP::Now() const {
    return world().clock().NowMicros();
}

void ButtonSP::ReportMissing(std::string_view field) const {
    const std::string path = ObjectPath(gameObject());
    const std::string name(field);
    tv::Log::ErrorOnce("ButtonSP." + name + ":" + path,
                       "[ButtonSP] " + path + ": " + name + " is not set");
}

void ButtonSP::ResetTime() {
    // The button no longer takes presses while it recharges, so a second start can only come
    // from elsewhere; it starts the recharge over rather than running two that share the
    // pause bookkeeping and end each other early.
    StopRoutine(kChargingRoutine);
    isStop = false;
    spanStopSec = 0;

    if (tv::Button* button = GetButton.Get())
        button->SetInteractable(false);
    else
        ReportMissing("GetButton");
    if (tv::Image* image = ChargeImage.Get()) {
        image->fillAmount = 0;
        image->gameObject().SetActive(true);
    } else {
        ReportMissing("ChargeImage");
    }
    StartRoutine(kChargingRoutine, Charging());
}

tv::Routine ButtonSP::Charging() {
    const int64_t startTime = Now();
    int64_t stopTimeStart = startTime;
    if (!(TimeCharge > 0)) {
        const std::string path = ObjectPath(gameObject());
        tv::Log::ErrorOnce("ButtonSP.TimeCharge:" + path,
                           fmt::format("[ButtonSP] {}: TimeCharge must be greater than 0, is {}; "
                                       "the button recharges at once",
                                       path, TimeCharge));
        // A fill that could never reach 1 would lose the skill for the rest of the stage.
        if (tv::Image* image = ChargeImage.Get()) image->fillAmount = 1;
        ButtonAble();
        co_return;
    }
    for (;;) {
        if (world().time().timeScale() > 0) {
            if (isStop) {
                spanStopSec += MillisBetween(stopTimeStart, Now());
                isStop = false;
            }
            double elapsed = MillisBetween(startTime, Now());
            if (spanStopSec > 0) elapsed -= spanStopSec;
            const float per = static_cast<float>(elapsed) / TimeCharge;
            tv::Log::Debug(">>> per: {}", per);
            if (tv::Image* image = ChargeImage.Get()) image->fillAmount = per;
            if (per >= 1) {
                ButtonAble();
                co_return;
            }
        } else if (!isStop) {
            stopTimeStart = Now();
            isStop = true;
        }
        co_await tv::EndOfFrame();
    }
}

void ButtonSP::ButtonAble() {
    if (tv::Button* button = GetButton.Get()) button->SetInteractable(true);
    if (tv::Image* image = ChargeImage.Get()) image->gameObject().SetActive(false);
    spanStopSec = 0;
    isStop = false;
}

}  // namespace game
