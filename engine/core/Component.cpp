/*
 * Passes a component's requests on to its object, the world and the world's routine scheduler,
 * after checking whether they still apply.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace tv {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool on) {
    // Setting the same value again does nothing, so Wake and Disable are called only on a real
    // change.
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // On a staged or inactive object only the flag changes.
    if (object_->staged_ || !object_->activeInHierarchy()) return;
    if (on)
        object_->world().Wake(*this);
    else
        object_->world().Disable(*this);
}

RoutineRecord* Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string_view(), std::move(routine));
}

RoutineRecord* Component::StartRoutine(std::string_view name, Routine routine) {
    // A destroyed component starts nothing, so callers must expect null.
    if (destroyed_) return nullptr;
    return world().routines().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(RoutineRecord* routine) {
    if (!routine) return;
    // Only this component's own list is searched, comparing pointers without reading through the
    // argument. A routine that is not in it is ignored.
    for (RoutineRecord* r = routines_; r; r = r->nextOfOwner) {
        if (r == routine) {
            world().routines().Stop(r);
            return;
        }
    }
}

void Component::StopRoutine(std::string_view name) {
    world().routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

}  // namespace tv
