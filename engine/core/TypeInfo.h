/*
 * Describes C++ field types at run time, so that code holding only a void* can read, set, copy and
 * walk a value. TypeOf<T> builds one ValueType for each type on first use and returns the same one
 * from then on. MakeValueType picks the kind at compile time and fills in the function pointers
 * that know T; structs and lists point at the descriptions of their parts, which are built on the
 * way. The hasRefs flag rises from the parts to the whole, so a copier can pass over values that
 * hold no references.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace tv {

class Component;
class Object;
class Transform;

// What a public field holds, so that content can set it and Instantiate can copy it.
enum class ValueKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Colour,
    Rotation,  // a quaternion, written in content as Euler angles in degrees
    Enum,
    ObjectRef,
    TransformRef,
    ComponentRef,
    TemplateRef,
    Binding,
    Struct,
    List,
};

struct ValueType;

// The description in type is not owned: it points at the static inside TypeOf, which outlives the
// fields that use it.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // Address of the field inside its owner (a component or a struct value).
    std::function<void*(void* owner)> access;
    // A string naming a file relative to the content folder, which loading checks.
    bool contentFile = false;
};

struct EnumValue {
    std::string name;
    int value;
};

// Which members are set depends on kind. The function pointers of the other kinds stay null, so
// check kind before calling one; copy is set for every type made by MakeValueType.
struct ValueType {
    ValueKind kind = ValueKind::Int;
    std::string name;
    bool hasRefs = false;  // whether copying must remap references
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum
    std::vector<EnumValue> enumValues;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    // Struct
    std::vector<FieldInfo> fields;
    // List
    const ValueType* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // ComponentRef: name of the component type it accepts, and the checked assignment.
    std::string targetType;
    // Returns false and leaves the reference as it was when the component has the wrong type. A
    // null component is accepted and empties the reference.
    bool (*assignComponent)(void* ref, Component* c) = nullptr;
    Component* (*getComponent)(const void* ref) = nullptr;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const EnumValue* FindEnum(std::string_view valueName) const;
    const EnumValue* FindEnum(int value) const;
};

// Handed to a struct's Describe, which calls Field once for each member that content may set.
// Field returns the builder, so the calls can be chained.
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(ValueType& t) : t_(t) {}
    template <class F, class Owner>
    StructBuilder& Field(const char* name, F Owner::*member);

private:
    ValueType& t_;
};

template <class T>
const ValueType& TypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// Plain assignment, so both addresses must hold live T objects. References are copied as they are
// and still name the original's targets until RemapReferences runs.
template <class T>
void CopyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
ValueType MakeValueType();

}  // namespace detail

// Enums describe their names with a free function beside them, found by argument lookup:
//   void DescribeEnum(tv::EnumBuilder& e, ZombieType*) { e.Values({"Normal", "Middle"}); }
// Structs stored in fields describe their fields with a static member:
//   static void Describe(tv::StructBuilder<ScenarioData>& s);
template <class T>
const ValueType& TypeOf() {
    // Built on first use and never moved, so its address can be kept. A type must not reach itself
    // through its own fields or elements, because that would enter this initialiser again before
    // it has finished.
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

template <class S>
template <class F, class Owner>
StructBuilder<S>& StructBuilder<S>::Field(const char* name, F Owner::*member) {
    // Owner may be a base of S, so members inherited by a struct can be listed too.
    static_assert(std::is_base_of_v<Owner, S>);
    const ValueType& ft = TypeOf<F>();
    // The owner passed in later must be the address of an S, even for a member declared in a base,
    // because the cast from void* adjusts nothing.
    t_.fields.push_back(
        {name, &ft, [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }});
    // One field with references is enough: a struct of an int and a Ref<Object> is walked when
    // copied, a struct of two ints is not.
    if (ft.hasRefs) t_.hasRefs = true;
    return *this;
}

namespace detail {

template <class T>
ValueType MakeValueType() {
    ValueType t;
    t.copy = &CopyValue<T>;
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = ValueKind::Bool;
        t.name = "bool";
    } else if constexpr (std::is_enum_v<T>) {
        t.kind = ValueKind::Enum;
        t.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        // The number is cast without a range check, so the caller must pass a value the enum has,
        // such as one found in enumValues.
        t.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        EnumBuilder b(t);
        // The null pointer is there only for its type, which lets argument lookup find the
        // function in the enum's own namespace.
        DescribeEnum(b, static_cast<T*>(nullptr));
        t.name = "enum";
    } else if constexpr (std::is_same_v<T, int>) {
        t.kind = ValueKind::Int;
        t.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        t.kind = ValueKind::Float;
        t.name = "float";
    } else if constexpr (std::is_same_v<T, double>) {
        t.kind = ValueKind::Double;
        t.name = "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = ValueKind::String;
        t.name = "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = ValueKind::Vector2;
        t.name = "vector2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = ValueKind::Vector3;
        t.name = "vector3";
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = ValueKind::Colour;
        t.name = "colour";
    } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = ValueKind::Rotation;
        t.name = "rotation";
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        t.kind = ValueKind::TemplateRef;
        t.name = "template";
        t.hasRefs = true;
    } else if constexpr (std::is_same_v<T, MethodBinding>) {
        t.kind = ValueKind::Binding;
        t.name = "method binding";
        t.hasRefs = true;
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        // Objects and transforms are matched before the general Ref case, which accepts only
        // classes derived from Component.
        t.kind = ValueKind::ObjectRef;
        t.name = "object reference";
        t.hasRefs = true;
    } else if constexpr (std::is_same_v<T, Ref<Transform>>) {
        t.kind = ValueKind::TransformRef;
        t.name = "transform reference";
        t.hasRefs = true;
    } else if constexpr (IsRef<T>::value) {
        using C = typename IsRef<T>::Target;
        static_assert(std::is_base_of_v<Component, C>, "Ref fields point at objects or components");
        t.kind = ValueKind::ComponentRef;
        t.name = "component reference";
        t.hasRefs = true;
        t.assignComponent = [](void* ref, Component* c) {
            C* typed = dynamic_cast<C*>(c);
            // The cast gives null both for a null component and for one of the wrong type; testing
            // c tells them apart.
            if (c && !typed) return false;
            *static_cast<Ref<C>*>(ref) = typed;
            return true;
        };
        t.getComponent = [](const void* ref) -> Component* {
            return static_cast<const Ref<C>*>(ref)->Get();
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        t.kind = ValueKind::List;
        // Describes the element first, so nesting works: a vector of vectors of int is named "list
        // of list of int".
        t.element = &TypeOf<E>();
        t.name = "list of " + t.element->name;
        t.hasRefs = t.element->hasRefs;
        t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        t.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        // The address is good only until the list is resized, and the index is not checked. A
        // std::vector<bool> cannot be used, as its elements have no address.
        t.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        t.kind = ValueKind::Struct;
        t.name = "struct";
        StructBuilder<T> b(t);
        // Describe fills fields through the builder, which writes straight into t, so hasRefs is
        // final when it returns.
        T::Describe(b);
    }
    return t;
}

}  // namespace detail

}  // namespace tv
