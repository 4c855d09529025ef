#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentKind.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace tv {

class Component;

// A component class as content sees it: its name, how to make one, its public fields and
// the methods content may bind to.
class ComponentType : public ComponentKind {
public:
    std::string name;
    // type_index has no default constructor, so void stands for "no class" until EntryFor fills it
    // in.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for an abstract base
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;
    // Kept as a name and looked up later, because the base may be registered after the derived
    // class.
    std::string baseName;
    bool registered = false;  // described beside its class, not just met through AddComponent
    bool abstract = false;    // a base that content cannot create by itself

    const ComponentType* Base() const;
    // Fields and methods of the bases first, then its own.
    const std::vector<const FieldInfo*>& Fields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const ComponentType& other) const;

private:
    friend class TypeRegistry;
    // Resolve fills these in from const queries, hence mutable.
    mutable const ComponentType* base_ = nullptr;
    mutable bool resolved_ = false;
    mutable std::vector<const FieldInfo*> allFields_;
    void Resolve() const;
};

// Whether C declares (or inherits from a class under Component) its own Update or
// LateUpdate. One that cannot be seen from here (not public) counts as its own.
template <class C>
constexpr bool kOwnUpdate = [] {
    if constexpr (requires { &C::Update; })
        return !std::is_same_v<decltype(&C::Update), void (Component::*)()>;
    return true;
}();
template <class C>
constexpr bool kOwnLateUpdate = [] {
    if constexpr (requires { &C::LateUpdate; })
        return !std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()>;
    return true;
}();

template <class C>
class ComponentBuilder {
public:
    explicit ComponentBuilder(ComponentType& t) : t_(t) {}

    template <class F, class Owner>
    ComponentBuilder& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        t_.ownFields.push_back({name, &TypeOf<F>(), [member](void* owner) -> void* {
                                    return &(
                                        static_cast<C*>(static_cast<Component*>(owner))->*member);
                                }});
        return *this;
    }
    // A string field naming a file of the content folder: loading refuses a name that leaves
    // the folder and reports a file that is not there.
    template <class Owner>
    ComponentBuilder& FileField(const char* name, std::string Owner::*member) {
        Field(name, member);
        t_.ownFields.back().contentFile = true;
        return *this;
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)()) {
        return Add(name, ArgKind::None, [m](Component& c, const MethodArg&) { (Self(c).*m)(); });
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)(int)) {
        return Add(name, ArgKind::Int,
                   [m](Component& c, const MethodArg& a) { (Self(c).*m)(a.i); });
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)(float)) {
        return Add(name, ArgKind::Float,
                   [m](Component& c, const MethodArg& a) { (Self(c).*m)(a.f); });
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)(bool)) {
        return Add(name, ArgKind::Bool,
                   [m](Component& c, const MethodArg& a) { (Self(c).*m)(a.b); });
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)(std::string)) {
        return Add(name, ArgKind::String,
                   [m](Component& c, const MethodArg& a) { (Self(c).*m)(a.s); });
    }
    template <class Owner>
    ComponentBuilder& Method(const char* name, void (Owner::*m)(const std::string&)) {
        return Add(name, ArgKind::String,
                   [m](Component& c, const MethodArg& a) { (Self(c).*m)(a.s); });
    }
    // Inherit the fields and methods registered for a base class.
    ComponentBuilder& Base(const char* baseName) {
        t_.baseName = baseName;
        return *this;
    }
    // A base that content cannot create by itself.
    ComponentBuilder& Abstract() {
        t_.abstract = true;
        return *this;
    }

private:
    // An unchecked cast: the caller must pass a component that really is a C.
    static C& Self(Component& c) { return static_cast<C&>(c); }
    ComponentBuilder& Add(const char* name, ArgKind k,
                          std::function<void(Component&, const MethodArg&)> f) {
        t_.ownMethods.push_back({name, k, std::move(f)});
        return *this;
    }
    ComponentType& t_;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The entry for C, made on first use (also for classes no content names).
    template <class C>
    ComponentType& Entry() {
        ComponentType& t = EntryFor(typeid(C));
        t.updates = kOwnUpdate<C>;
        t.lateUpdates = kOwnLateUpdate<C>;
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            if (!t.create) t.create = [] { return std::unique_ptr<Component>(new C()); };
        }
        return t;
    }
    template <class C>
    void Register(const char* name, void (*describe)(ComponentBuilder<C>&)) {
        ComponentType& t = Entry<C>();
        t.name = name;
        t.registered = true;
        ComponentBuilder<C> b(t);
        describe(b);
        byName_.emplace_back(name, &t);
    }
    std::vector<const ComponentType*> All() const;
    // The entry of a component's own class, made on first use when none exists.
    const ComponentType& EntryOf(const Component& c);

private:
    ComponentType& EntryFor(std::type_index type);
    // Held by unique_ptr so that entries stay in place as the vector grows; the two indexes below
    // and the callers of Find keep raw pointers to them.
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    std::vector<std::pair<std::string, ComponentType*>> byName_;
};

template <class C>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*describe)(ComponentBuilder<C>&)) {
        TypeRegistry::Get().Register<C>(name, describe);
    }
};

template <class T>
T* Object::AddComponent() {
    ComponentType& type = TypeRegistry::Get().Entry<T>();
    return static_cast<T*>(AddComponent(std::make_unique<T>(), &type));
}

}  // namespace tv

// Registers a component class with content, beside its class in the .cpp:
//   TV_COMPONENT(GameButtons) { t.Method("ClickSword", &GameButtons::ClickSword); }
#define TV_COMPONENT(Class)                                                            \
    static void TvDescribe_##Class(::tv::ComponentBuilder<Class>& t);                  \
    [[maybe_unused]] static const ::tv::ComponentRegistrar<Class> tvRegistrar_##Class( \
        #Class, &TvDescribe_##Class);                                                  \
    static void TvDescribe_##Class([[maybe_unused]] ::tv::ComponentBuilder<Class>& t)
