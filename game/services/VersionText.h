#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the game's version on the text widget of its object ("Ver: 0.1.0").
class VersionText : public tv::Component {
public:
    // The text widget on this object, found before the first frame.
    tv::Ref<tv::Text> GetText;

    void Start() override;
};

}  // namespace game
