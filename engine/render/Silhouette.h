#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

// Keeps a character readable behind others: wherever something nearer hides the model parts
// below this object, they show through it as a see-through shape in `colour`, shaded like
// the parts. Where the character is in plain view he is drawn as usual over it.
class Silhouette : public Component {
public:
    Color colour{0.35f, 0.8f, 1, 0.55f};
};

}  // namespace tv
