/*
 * Registers the sprite and fill fields of an image by name, with Widget as its base type.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(Image) {
    t.Base("Widget");
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
}

}  // namespace tv
