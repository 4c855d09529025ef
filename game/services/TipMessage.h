#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Puts one of the game's hints on how to play into the loading overlay's tip text.
class TipMessage : public tv::Component {
public:
    // A, K and D are the sword, kick and dash buttons.
    static constexpr std::array<const char*, 6> Tips = {
        "Combo (A + D + A + A + A)", "Combo (A + A + D + A + A + A)", "Combo (A + K + A + A + A)",
        "Combo (A + K + K)",         "Combo (A + A + K + A + A + A)", "Dash (-> & D)",
    };

    tv::Ref<tv::Text> GetText;

    // Any of the tips, drawn afresh each time: the same one may come twice in a row.
    void RandomTip();
};

}  // namespace game
