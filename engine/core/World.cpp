/*
 * Owns the objects of a running game and takes them through their lives. Hierarchies are built in
 * staged_, where nothing wakes or updates, until CommitAll moves them to objects_ and runs Awake
 * and OnEnable; CreateObject skips the staging. Destroying a live object runs its handlers and
 * empties the references to it, but its memory stays until Free, so the raw component pointers in
 * the start and update lists can still be read. Step drives one frame: starts, updates, routines
 * and late updates among the systems' phases, then destroys, a pending scene and Free.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/ValueCopy.h"

namespace tv {

World::World() : clock_(std::make_unique<SystemClock>()), routines_(time_) {}

// Objects still staged get no callbacks, as they were never woken. The systems go last, so they
// still exist while the handlers run.
World::~World() {
    // Tear down like a scene unload so that OnDestroy handlers (static events) run.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent()) DestroyTree(*o);
    for (auto& o : staged_)
        o->staged_ = false;
    Free();
    staged_.clear();
    systems_.clear();
}

void World::SetTimeScale(float scale) {
    const float before = time_.timeScale();
    time_.SetTimeScale(scale);
    // Compares the stored value, after clamping: going from 1 to -0.5 traces the stored 0, and a
    // further -2 traces nothing.
    if (time_.timeScale() != before)
        trace_.Write("timescale", fmt::format("{}", time_.timeScale()));
}

// ---- creation ---------------------------------------------------------------------------

Object& World::CreateObject(std::string name, Transform* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    const Transform* p = ref.transform_.parent_;
    // A root starts active and a child takes its parent's state, so an object made under an
    // inactive parent is inactive from the start.
    ref.activeInHierarchy_ = !p || p->gameObject().activeInHierarchy_;
    return ref;
}

Object& World::CreateStaged(std::string name, Transform* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    o->staged_ = true;
    Object& ref = *o;
    staged_.push_back(std::move(o));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    return ref;
}

// Lists parents before their children. A child that is not staged is skipped together with
// everything below it, since it has been through here already or never was staged.
void World::Unstage(Object& root, std::vector<Object*>& out) {
    root.staged_ = false;
    out.push_back(&root);
    for (Transform* c : root.transform_.children_) {
        if (c->gameObject().staged_) Unstage(c->gameObject(), out);
    }
}

void World::Commit(Object& root) {
    const ScratchStack<Object*>::Lease roots(objectScratch_);
    roots->push_back(&root);
    CommitAll(*roots);
}

// Moves staged hierarchies into the world and wakes them: first every Awake, then every
// OnEnable, so that singletons set up in Awake exist before anyone enables.
void World::CommitAll(const std::vector<Object*>& roots) {
    const ScratchStack<Object*>::Lease lease(objectScratch_);
    std::vector<Object*>& objs = *lease;
    for (Object* r : roots)
        Unstage(*r, objs);
    for (Object* o : objs) {
        auto it =
            std::find_if(staged_.begin(), staged_.end(), [o](auto& p) { return p.get() == o; });
        // A root that is listed twice or already in the world is no longer in staged_, and must
        // not enter the update lists a second time.
        if (it == staged_.end()) continue;
        objects_.push_back(std::move(*it));
        staged_.erase(it);
        AppendUpdates(*o);
    }
    // Start from "inactive" so that RefreshActive sees every object that comes alive.
    for (Object* o : objs)
        o->activeInHierarchy_ = false;
    const ScratchStack<Component*>::Lease woken(componentScratch_);
    const ScratchStack<Component*>::Lease disabled(componentScratch_);
    for (Object* r : roots)
        r->RefreshActive(*woken, *disabled);
    // Waits until every root has been refreshed, so that an Awake under the first root finds the
    // others active too.
    Wake(*woken);
}

// Drops a hierarchy that never entered the world. No OnDisable or OnDestroy runs, because nothing
// in it was woken, and the memory goes at once instead of at the end of the frame.
void World::Discard(Object& root) {
    std::vector<Object*> objs;
    Unstage(root, objs);
    // Must come before the erase below, or the parent would keep a pointer to a freed child.
    root.transform_.DetachFromParent();
    for (Object* o : objs) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->Untrack();
        }
        o->Untrack();
        o->transform_.Untrack();
    }
    std::erase_if(staged_, [](auto& p) { return p->destroyed_; });
}

Object* World::Finish(Object* root, const Vec3* position, const Quat* rotation) {
    if (!root) return nullptr;
    // The world position and rotation are set while the object is still staged, so Awake and
    // OnEnable already see it in place.
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    Commit(*root);
    return root;
}

Object* World::Instantiate(const Template& tmpl, Transform* parent) {
    return Finish(tmpl.Build(*this, parent), nullptr, nullptr);
}

Object* World::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                           Transform* parent) {
    return Finish(tmpl.Build(*this, parent), &position, &rotation);
}

Object* World::Instantiate(const Object& original, Transform* parent) {
    return Finish(CloneWhole(original, parent), nullptr, nullptr);
}

Object* World::Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                           Transform* parent) {
    return Finish(CloneWhole(original, parent), &position, &rotation);
}

Object* World::Instantiate(const TemplateRef& what, Transform* parent) {
    // A template wins when both are set; the object counts only without one.
    if (what.tmpl) return Instantiate(*what.tmpl, parent);
    if (Object* o = what.object.Get()) return Instantiate(*o, parent);
    Log::Error("[World] Instantiate: nothing to copy");
    return nullptr;
}

Object* World::Instantiate(const TemplateRef& what, const Vec3& position, const Quat& rotation,
                           Transform* parent) {
    if (what.tmpl) return Instantiate(*what.tmpl, position, rotation, parent);
    if (Object* o = what.object.Get()) return Instantiate(*o, position, rotation, parent);
    Log::Error("[World] Instantiate: nothing to copy");
    return nullptr;
}

// Reuses one map for copy after copy. If a component's creation instantiates something in turn,
// that inner copy gets a map of its own, so the two sets of pairs never mix.
Object* World::CloneWhole(const Object& original, Transform* parent) {
    if (cloning_) {
        CopyMap map;
        return Clone(original, parent, map);
    }
    cloning_ = true;
    Object* copy = Clone(original, parent, cloneMap_);
    // Has to be emptied for the next copy, because Clone recognises the top of a hierarchy by an
    // empty map.
    cloneMap_.clear();
    cloning_ = false;
    return copy;
}

// Copies the hierarchy staged, then points references inside it at the copies.
Object* World::Clone(const Object& original, Transform* parent, CopyMap& map) {
    // Read before the first Add: only the outermost call sees an empty map, and only that call
    // remaps references.
    const bool top = map.empty();
    Object& copy = CreateStaged(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    map.Add(&original, &copy);
    map.Add(&original.transform_, &copy.transform_);
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        const ComponentType* type = c->type_;
        if (!type || !type->create) {
            Log::ErrorOnce("clone:" + original.name_, "[World] Instantiate: a component of " +
                                                          original.name_ + " cannot be copied");
            // The original is not put in the map, so a copied field that names this component
            // keeps naming the original.
            continue;
        }
        Component* n = copy.AddComponent(type->create(), type);
        // Only the enabled flag is carried over, not whether the original has woken or started, so
        // the copy goes through Awake, OnEnable and Start itself.
        n->enabled_ = c->enabled_;
        for (const FieldInfo* f : type->Fields())
            f->type->copy(f->access(n), f->access(c.get()));
        map.Add(c.get(), n);
    }
    for (const Transform* child : original.transform_.children_) {
        if (!child->gameObject().destroyed_) Clone(child->gameObject(), &copy.transform_, map);
    }
    // Remapping waits for the whole hierarchy, since a field may name an object copied later. If a
    // weapon's field names a sibling "Head" and another names the player outside, the first turns
    // to the new "Head" and the second stays.
    if (top) {
        map.Seal();
        for (const auto& [from, to] : map) {
            auto* comp = dynamic_cast<Component*>(to);
            if (!comp || !comp->type_) continue;
            for (const FieldInfo* f : comp->type_->Fields())
                RemapReferences(*f->type, f->access(comp), map);
        }
    }
    return &copy;
}

// ---- lifecycle --------------------------------------------------------------------------

void World::Refresh(Object& o) {
    const ScratchStack<Component*>::Lease woken(componentScratch_);
    const ScratchStack<Component*>::Lease disabled(componentScratch_);
    o.RefreshActive(*woken, *disabled);
    // What is switched off runs OnDisable before what is switched on runs Awake or OnEnable.
    Disable(*disabled);
    Wake(*woken);
}

void World::Wake(Component& c) {
    const ScratchStack<Component*>::Lease one(componentScratch_);
    one->push_back(&c);
    Wake(*one);
}

void World::Disable(Component& c) {
    const ScratchStack<Component*>::Lease one(componentScratch_);
    one->push_back(&c);
    Disable(*one);
}

void World::Wake(const std::vector<Component*>& woken) {
    const ScratchStack<Ref<Component>>::Lease lease(refScratch_);
    std::vector<Ref<Component>>& refs = *lease;
    // Held as Refs because an Awake or OnEnable may destroy components further down the list;
    // those then read empty and are skipped.
    refs.assign(woken.begin(), woken.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        // Checked again for each component, since an earlier callback may have woken it or made
        // its object inactive. A disabled component still gets its Awake.
        if (!c || c->awoken_ || !c->object_->activeInHierarchy_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || c->live_ || !c->enabled_ || !c->awoken_ || !c->object_->activeInHierarchy_)
            continue;
        // Set before the call, so that a nested Wake does not enable it twice and an OnEnable that
        // disables its own component gets its OnDisable.
        c->live_ = true;
        c->OnEnable();
        QueueStart(*c);
    }
}

void World::Disable(const std::vector<Component*>& disabled) {
    const ScratchStack<Ref<Component>>::Lease lease(refScratch_);
    std::vector<Ref<Component>>& refs = *lease;
    refs.assign(disabled.begin(), disabled.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || !c->live_) continue;
        // Cleared first, so a Disable from inside OnDisable finds nothing left to do.
        c->live_ = false;
        c->OnDisable();
    }
}

void World::QueueStart(Component& c) {
    // Start runs once in a component's life, and the queued flag keeps it from being listed twice
    // when it is switched off and on before its turn.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void World::Destroy(Object* object) {
    if (!object || object->destroyed_ || object->pendingDestroy_) return;
    // A second request in the same frame is dropped here. The object stays fully alive until
    // FlushDestroys.
    object->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // Repeated requests are allowed: the first one empties the Refs to the component, so the later
    // ones read null in FlushDestroys.
    pendingComponentDestroy_.emplace_back(component);
}

void World::DestroyNow(Object* object) {
    if (!object || object->destroyed_) return;
    if (object->staged_) {
        Discard(*object);
        return;
    }
    DestroyTree(*object);
}

// Disables, then destroys every component of the hierarchy, stops their routines and
// empties every reference to them. The memory goes at the end of the frame, so that a
// routine or callback of the dying object can finish its current step.
void World::DestroyTree(Object& root) {
    const ScratchStack<Object*>::Lease objects(objectScratch_);
    const ScratchStack<Transform*>::Lease pending(transformScratch_);
    std::vector<Object*>& objs = *objects;
    std::vector<Transform*>& todo = *pending;
    // An explicit stack in place of recursion. Children are pushed in reverse, so they come off in
    // order: for A and B, B is pushed first and A is taken first, with all of its children before
    // B.
    todo.push_back(&root.transform_);
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        if (t->gameObject().destroyed_) continue;
        objs.push_back(&t->gameObject());
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
            todo.push_back(*it);
    }
    for (Object* o : objs) {
        // The whole tree is marked before any handler runs, so a handler that asks to destroy part
        // of it again is ignored, and Wake refuses its components.
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    for (Object* o : objs)
        for (auto& c : o->components_)
            if (c->live_ && !c->destroyed_) {
                // Every OnDisable in the tree comes before the first OnDestroy. Clearing the flag
                // keeps DestroyComponentNow from calling OnDisable again.
                c->live_ = false;
                c->OnDisable();
            }
    for (Object* o : objs)
        for (auto& c : o->components_)
            if (!c->destroyed_) DestroyComponentNow(*c);
    // Only the root leaves its parent; the links inside the tree stay, since both ends die
    // together.
    root.transform_.DetachFromParent();
    for (Object* o : objs) {
        // Done after the handlers, so that Refs to these objects and transforms still resolve
        // during OnDisable and OnDestroy.
        o->Untrack();
        o->transform_.Untrack();
    }
    needsCompaction_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // Set before OnDestroy, so a handler that destroys its own component returns at once.
    c.destroyed_ = true;
    // A component that never woke has nothing to undo, so it gets no OnDestroy.
    if (c.awoken_) c.OnDestroy();
    // After OnDestroy, so that a routine started there is stopped as well.
    routines_.StopAll(c);
    c.Untrack();
    needsCompaction_ = true;
}

void World::FlushDestroys() {
    // Destroying may ask for more destroys (OnDestroy handlers); run until none are left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Taken out of the member first, because handlers may add requests while this batch runs;
        // they land in the emptied list and are met in the next round. An object that died with
        // its parent reads empty here.
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (Object* o = r.Get()) DestroyTree(*o);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
    }
}

void World::Free() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // These lists hold raw pointers, so they are cleaned before the components they point at are
    // freed below.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updates_, [](Component* c) { return c->destroyed_; });
    std::erase_if(lateUpdates_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

// ---- scenes -----------------------------------------------------------------------------

void World::LoadScene(std::string name) {
    // Only remembered here and applied at the end of Step. A later call in the same frame replaces
    // the name.
    pendingScene_ = std::move(name);
}

// Swaps at once and frees the old scene before returning, so no component or routine of that scene
// may be running further up the call stack.
bool World::LoadSceneNow(const std::string& name, std::string* error) {
    FlushDestroys();
    const bool ok = SwapScene(name, error);
    Free();
    return ok;
}

bool World::SwapScene(const std::string& name, std::string* error) {
    std::string why;
    std::vector<Object*> roots;
    if (!sceneSource_) {
        why = "no content to load scenes from";
    } else if (!sceneSource_->BuildScene(*this, name, roots, why)) {
        if (why.empty()) why = "scene \"" + name + "\" could not be built";
    }
    // Any message counts as a failure, even if BuildScene returned true. The old scene is
    // destroyed only after this point, so a failed load leaves its objects in place.
    if (!why.empty()) {
        Log::Error(why);
        if (error) *error = why;
        return false;
    }
    // Only a root's survive_ flag is looked at: a child goes or stays with its root. The new
    // objects are still staged, so this loop does not meet them.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent() && !o->survive_) DestroyTree(*o);
    sceneName_ = name;
    trace_.Write("scene", name);
    // Comes after the old scene's teardown, so no new Awake runs before the old OnDestroy handlers
    // have finished.
    CommitAll(roots);
    for (auto& s : systems_)
        s->OnSceneChanged();
    sceneLoaded.Raise(name);
    return true;
}

void World::ApplyPendingScene() {
    if (!pendingScene_) return;
    const std::string name = std::move(*pendingScene_);
    // Cleared before the swap, so that a LoadScene called from an Awake in the new scene is kept
    // for the end of the next frame.
    pendingScene_.reset();
    SwapScene(name, nullptr);
}

// ---- queries ----------------------------------------------------------------------------

Object* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    // Without a slash the name matches an object at any depth. With "Model/Arm/Hand", "Model" must
    // be a root and "Arm/Hand" is looked up below it; if that fails, the next root of the same
    // name is tried.
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (slash == std::string_view::npos) {
            if (o->name_ == nameOrPath) return o.get();
            continue;
        }
        if (o->transform_.parent() || o->name_ != head) continue;
        Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
        if (t && (includeInactive || t->gameObject().activeInHierarchy_)) return &t->gameObject();
    }
    return nullptr;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects_)
        if (!o->destroyed_) ++n;
    return n;
}

// ---- the frame --------------------------------------------------------------------------

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // A Start may bring more components to life. They queue in the now empty member and start in
    // the next frame.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        c->started_ = true;
        c->Start();
    }
    // Hands the emptied buffer back to keep its capacity, unless new starts were queued meanwhile.
    if (pendingStart_.empty()) {
        batch.clear();
        pendingStart_.swap(batch);
    }
}

// New objects go last, so their components join the end of the lists; a component added
// to an earlier object has its place in the middle, found by the next rebuild.
void World::AddUpdates(Object& o, Component& c) {
    if (!c.kind_->updates && !c.kind_->lateUpdates) return;
    // The lists follow the order of objects_ and of the components in each object, so only the
    // last object can append without breaking it.
    if (objects_.empty() || objects_.back().get() != &o) {
        updatesStale_ = true;
        return;
    }
    if (c.kind_->updates) updates_.push_back(&c);
    if (c.kind_->lateUpdates) lateUpdates_.push_back(&c);
}

void World::AppendUpdates(Object& o) {
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        if (c->kind_->updates) updates_.push_back(c.get());
        if (c->kind_->lateUpdates) lateUpdates_.push_back(c.get());
    }
}

// Starts from empty lists, so components that were also appended directly since the last rebuild
// do not appear twice.
void World::RebuildUpdates() {
    updatesStale_ = false;
    updates_.clear();
    lateUpdates_.clear();
    for (auto& o : objects_)
        if (!o->destroyed_) AppendUpdates(*o);
}

// Only started components run, and starts happen before the first pass, so whatever
// joins during a pass waits for the next frame either way.
void World::RunUpdates(bool late) {
    if (updatesStale_) RebuildUpdates();
    std::vector<Component*>& list = late ? lateUpdates_ : updates_;
    // Indices, not iterators: updates may create objects and components.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Components destroyed or disabled earlier in the pass are still listed, and their memory
        // is kept until Free, so the flags can be read here.
        if (!c->live_ || !c->started_) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::Step(double unscaledDelta) {
    // First, so that everything below reads this frame's delta.
    time_.BeginFrame(unscaledDelta);
    for (auto& s : systems_)
        s->OnInputPhase();
    for (auto& s : systems_)
        s->OnPhysicsPhase();
    RunStarts();
    RunUpdates(false);
    routines_.ResumeDue();
    for (auto& s : systems_)
        s->OnTweenPhase();
    RunUpdates(true);
    for (auto& s : systems_)
        s->OnRenderPhase();
    routines_.ResumeEndOfFrame();
    // Destroys asked for during the frame run before the scene changes, and Free follows both, so
    // one sweep covers the destroyed objects and the old scene.
    FlushDestroys();
    ApplyPendingScene();
    Free();
    for (auto& s : systems_)
        s->OnFrameEnd();
    // The wall clock, like the frame's times, stands at the frame's beginning while it runs.
    time_.EndFrame();
    clock_->Advance(unscaledDelta);
}

}  // namespace tv
