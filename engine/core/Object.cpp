#include "engine/core/Object.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

std::string Object::Path() const {
    std::string path = name_;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    transform_.Untrack();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    if (staged_) return;
    world_.Refresh(*this);
}

void Object::OnParentChanged() {
    if (staged_ || destroyed_) return;
    world_.Refresh(*this);
}

// Recomputes activeInHierarchy down the tree and collects the components whose callbacks
// switch on or off.
void Object::RefreshActive(std::vector<Component*>& woken, std::vector<Component*>& disabled) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && !destroyed_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            // A component that has not yet awoken is collected even when it is disabled; one that
            // has awoken is collected only if enabled.
            if (now && (!c->awoken_ || c->enabled_)) woken.push_back(c.get());
            if (!now && c->live_) disabled.push_back(c.get());
        }
    }
    // Children are visited even when this object's state did not change; each compares its own old
    // and new state, so an unchanged child adds nothing.
    for (Transform* child : transform_.children())
        child->gameObject().RefreshActive(woken, disabled);
}

void Object::DontDestroyOnLoad() {
    Object& root = transform_.root().gameObject();
    // The flag sits on the root, and survivesSceneLoad reads whichever root is current, so moving
    // a child under another root changes its answer.
    root.survive_ = true;
}

bool Object::survivesSceneLoad() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    return t->gameObject().survive_;
}

Component* Object::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->type_ && c->type_->IsA(type)) return c.get();
    }
    return nullptr;
}

Component* Object::AddComponent(const ComponentType& type) {
    if (!type.create || type.abstract) {
        Log::Error("[Object] {}: component type {} cannot be created", name_, type.name);
        return nullptr;
    }
    return AddComponent(type.create(), &type);
}

Component* Object::AddComponent(std::unique_ptr<Component> component, const ComponentType* type) {
    Component* c = component.get();
    c->object_ = this;
    c->type_ = type;
    c->kind_ = type && type->type == typeid(*c) ? type : &TypeRegistry::Get().EntryOf(*c);
    components_.push_back(std::move(component));
    if (staged_ || destroyed_) return c;
    world_.AddUpdates(*this, *c);
    if (activeInHierarchy_) world_.Wake(*c);
    return c;
}

}  // namespace tv
