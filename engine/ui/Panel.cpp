#include "engine/ui/Panel.h"

namespace tv {

TV_COMPONENT(Panel) {
    t.Base("Widget");
}

}  // namespace tv
