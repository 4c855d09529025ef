/*
 * Once started, a routine waits the set number of seconds and then asks the world to destroy the
 * object.
 */
#include "engine/core/DestroyAfter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace tv {

TV_COMPONENT(DestroyAfter) {
    t.Field("seconds", &DestroyAfter::seconds);
}

void DestroyAfter::Start() {
    StartRoutine(RemoveLater());
}

Routine DestroyAfter::RemoveLater() {
    co_await Wait(seconds);
    world().Destroy(&gameObject());
}

}  // namespace tv
