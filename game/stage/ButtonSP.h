#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {
class Button;
class Image;
}  // namespace tv

namespace game {

// A special-skill button's recharge. After a press the button stops taking presses and an
// overlay fills from 0 to 1 over TimeCharge milliseconds of wall-clock time, with the time
// the game spent paused left out; when full the button takes presses again. The wall clock,
// not game time, so that the recharge goes on at its pace whatever the frame rate; the pause
// is left out by watching the time scale from frame to frame.
class ButtonSP : public tv::Component {
public:
    // Milliseconds for a full recharge; must be greater than 0.
    float TimeCharge = 0;
    // Its fill shows the progress; its object is shown only while recharging.
    tv::Ref<tv::Image> ChargeImage;
    tv::Ref<tv::Button> GetButton;

    // The skill button's second press handler, beside the GameButtons one.
    void ResetTime();
    void ButtonAble();
    tv::Routine Charging();

private:
    int64_t Now() const;
    void ReportMissing(std::string_view field) const;

    bool isStop = false;
    // Milliseconds, whatever the name says.
    double spanStopSec = 0;
};

}  // namespace game
