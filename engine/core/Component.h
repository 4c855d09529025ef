#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Trackable.h"

namespace tv {

class ComponentKind;
class ComponentType;
class Object;
class Transform;
class World;
struct RoutineRecord;

// A piece of behaviour on a scene object. The engine calls the hooks below in the frame
// order of the world; public fields come from content.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnCollisionEnter(Object& /*other*/) {}
    virtual void OnDestroy() {}

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy: its callbacks run.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // Runs the routine's first step at once, before returning.
    RoutineRecord* StartRoutine(Routine routine);
    RoutineRecord* StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(RoutineRecord* routine);
    // Stops every routine started under this name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    size_t RoutineCount() const { return routineCount_; }

    // Shorthands for the same operations on the world.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    const ComponentKind* kind_ = nullptr;  // its own C++ class, what GetComponent compares
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    RoutineRecord* routines_ = nullptr;  // head of this component's running routines
    size_t routineCount_ = 0;
};

}  // namespace tv

// Object needs the complete Component, and Component's shorthands need Object.
#include "engine/core/Object.h"
