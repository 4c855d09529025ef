/*
 * Registers Panel with Widget as its base and no fields added.
 */
#include "engine/ui/Panel.h"

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(Panel) {
    t.Base("Widget");
}

}  // namespace tv
