#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Trackable.h"
#include "engine/core/Transform.h"

namespace tv {

class Component;
class World;

// A scene object: a name, a tag, an active flag, a transform and its components.
class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Object": how a message about an object says which one it means.
    std::string Path() const;
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes components that never ran (Awake) and enables them (OnEnable);
    // deactivating disables them (OnDisable). Children follow.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    // Marks the object (its whole hierarchy, from its root) to survive scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const;
    bool destroyed() const { return destroyed_; }
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const ComponentType& type) const;

    // A new component; it wakes at once when the object is active. Defined beside the type
    // registry (engine/core/ComponentType.h), which it asks for the class's entry.
    template <class T>
    T* AddComponent();
    Component* AddComponent(const ComponentType& type);
    Component* AddComponent(std::unique_ptr<Component> component, const ComponentType* type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void OnParentChanged();
    void RefreshActive(std::vector<Component*>& woken, std::vector<Component*>& disabled);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world takes it in
    bool survive_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool staged_ = false;  // built but not yet part of the world (content still loading)
};

// A component already known to be a T.
template <class T>
T* AsComponent(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_ || !c->kind_->Is<T>(*c)) continue;
        return AsComponent<T>(c.get());
    }
    return nullptr;
}

template <class T>
void Object::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->destroyed_ || !c->kind_->Is<T>(*c)) continue;
        out.push_back(AsComponent<T>(c.get()));
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !staged_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !staged_) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace tv
