#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassKey.h"
#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldSystem.h"

namespace tv {

// Everything that exists in the running game: objects, time, chance, the routines and the
// engine systems, driven one frame at a time by Step.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    WallClock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
    Trace& trace() { return trace_; }
    RoutineScheduler& routines() { return routines_; }
    // Changes the time scale (0 pauses every wait on game time); traced when it changes.
    void SetTimeScale(float scale);

    // A new, empty, active object.
    Object& CreateObject(std::string name, Transform* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    Object* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
    // A deep copy of a live object and its children with every public field; references
    // into the copied hierarchy point at the copies.
    Object* Instantiate(const Object& original, Transform* parent = nullptr);
    Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
    Object* Instantiate(const TemplateRef& what, Transform* parent = nullptr);
    Object* Instantiate(const TemplateRef& what, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

    // Removes the object at the end of the frame; until then it still exists.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Removes it now: callbacks stop and references read empty at once.
    void DestroyNow(Object* object);

    // The first active object with this name (or root-relative path "UI/Canvas").
    Object* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    size_t ObjectCount() const;

    // Building blocks for content: staged objects get no callbacks until committed.
    Object& CreateStaged(std::string name, Transform* parent);
    void Commit(Object& root);
    void CommitAll(const std::vector<Object*>& roots);
    void Discard(Object& root);

    // Scenes. LoadScene takes effect at the end of the frame; a scene that fails to build
    // leaves the running one in place.
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* sceneSource() const { return sceneSource_; }
    void LoadScene(std::string name);
    // Loads at once (between frames). False, with the reason, when the scene fails.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    // Raised after a scene load took effect, with the scene's name.
    Event<const std::string&> sceneLoaded;

    // One frame of the loop, advancing by this much unscaled time.
    void Step(double unscaledDelta);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class S, class... A>
    S& AddSystem(A&&... args);
    template <class S>
    S* GetSystem() const;

private:
    friend class Object;
    friend class Component;

    void RunStarts();
    void RunUpdates(bool late);
    void AddUpdates(Object& o, Component& c);
    void AppendUpdates(Object& o);
    void RebuildUpdates();
    void FlushDestroys();
    void ApplyPendingScene();
    bool SwapScene(const std::string& name, std::string* error);
    void DestroyTree(Object& root);
    void Free();
    void Wake(const std::vector<Component*>& woken);
    void Disable(const std::vector<Component*>& disabled);
    void Wake(Component& c);
    void Disable(Component& c);
    // What switching an object on or off wakes and disables.
    void Refresh(Object& o);
    void QueueStart(Component& c);
    void DestroyComponentNow(Component& c);
    void Unstage(Object& root, std::vector<Object*>& out);
    Object* Clone(const Object& original, Transform* parent, CopyMap& map);
    // A whole copy, with the world's own map (a map of its own should it ever nest).
    Object* CloneWhole(const Object& original, Transform* parent);
    Object* Finish(Object* root, const Vec3* position, const Quat* rotation);

    Time time_;
    Random random_;
    std::unique_ptr<WallClock> clock_;
    Trace trace_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> staged_;
    std::vector<Component*> pendingStart_;
    // The components with an Update (a LateUpdate) of their own, in object order and, within
    // an object, in component order: the order the frame calls them in.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    bool updatesStale_ = false;  // a component joined an object before the last one
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    bool needsCompaction_ = false;

    SceneSource* sceneSource_ = nullptr;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    bool quitRequested_ = false;

    // Lists lent to waking, disabling, committing and destroying, which a fight does every
    // frame.
    ScratchStack<Component*> componentScratch_;
    ScratchStack<Object*> objectScratch_;
    CopyMap cloneMap_;  // kept with its room from one copy to the next
    bool cloning_ = false;
    ScratchStack<Transform*> transformScratch_;
    ScratchStack<Ref<Component>> refScratch_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemByKey_;  // by ClassKey of the system's class
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class S, class... A>
S& World::AddSystem(A&&... args) {
    auto s = std::make_unique<S>(*this, std::forward<A>(args)...);
    S& ref = *s;
    const uint32_t key = ClassKey<S>();
    if (key >= systemByKey_.size()) systemByKey_.resize(key + 1, nullptr);
    systemByKey_[key] = s.get();
    systems_.push_back(std::move(s));
    return ref;
}

template <class S>
S* World::GetSystem() const {
    const uint32_t key = ClassKey<S>();
    return key < systemByKey_.size() ? static_cast<S*>(systemByKey_[key]) : nullptr;
}

}  // namespace tv
