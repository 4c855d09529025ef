/*
 * Registers `colour` by name as a field of the Silhouette component.
 */
#include "engine/render/Silhouette.h"

#include "engine/core/ComponentType.h"

namespace tv {

TV_COMPONENT(Silhouette) {
    t.Field("colour", &Silhouette::colour);
}

}  // namespace tv
