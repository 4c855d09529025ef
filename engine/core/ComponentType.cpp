#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace tv {

const FieldInfo* ValueType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const EnumValue* ValueType::FindEnum(std::string_view valueName) const {
    for (const EnumValue& e : enumValues)
        if (e.name == valueName) return &e;
    return nullptr;
}

const EnumValue* ValueType::FindEnum(int value) const {
    for (const EnumValue& e : enumValues)
        if (e.value == value) return &e;
    return nullptr;
}

const ComponentType* ComponentType::Base() const {
    Resolve();
    return base_;
}

void ComponentType::Resolve() const {
    if (resolved_) return;
    // Set before the lookup, which is not repeated: a base that is not registered by now leaves
    // base_ null for good.
    resolved_ = true;
    if (!baseName.empty()) base_ = TypeRegistry::Get().Find(baseName);
    if (base_) {
        for (const FieldInfo* f : base_->Fields())
            allFields_.push_back(f);
    }
    // These point into ownFields, which must not grow afterwards. Base fields come first, so
    // FindField returns the base's field when both use the same name.
    for (const FieldInfo& f : ownFields)
        allFields_.push_back(&f);
}

const std::vector<const FieldInfo*>& ComponentType::Fields() const {
    Resolve();
    return allFields_;
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo* f : Fields())
        if (f->name == fieldName) return f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    // Own methods are searched first, so a derived method hides a base one of the same name.
    for (const MethodInfo& m : ownMethods)
        if (m.name == methodName) return &m;
    const ComponentType* b = Base();
    return b ? b->FindMethod(methodName) : nullptr;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

uint32_t NextClassKey() {
    static uint32_t next = 0;
    return next++;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so registrars in different source files can use it in any order
    // during static initialization.
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    for (const auto& [n, t] : byName_)
        if (n == name) return t;
    return nullptr;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ComponentType& TypeRegistry::EntryFor(std::type_index type) {
    auto it = byType_.find(type);
    if (it != byType_.end()) return *it->second;
    auto t = std::make_unique<ComponentType>();
    t->type = type;
    // A provisional name. byName_ is not touched, so the entry is found by C++ type but not by
    // name until Register runs.
    t->name = type.name();
    types_.push_back(std::move(t));
    byType_.emplace(type, types_.back().get());
    return *types_.back();
}

const ComponentType& TypeRegistry::EntryOf(const Component& c) {
    return EntryFor(typeid(c));
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& [n, t] : byName_)
        out.push_back(t);
    return out;
}

bool MethodBinding::Invoke() const {
    Component* c = target.Get();
    if (!c || !method) return false;
    method->invoke(*c, arg);
    return true;
}

}  // namespace tv
