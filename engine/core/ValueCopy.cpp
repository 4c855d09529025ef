/*
 * Walks a value by its ValueType, through structs and lists, and swaps each reference whose target
 * is in the map for the copy. World::Clone runs it on the copied components once the whole
 * hierarchy is mapped.
 */
#include "engine/core/ValueCopy.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tv {

namespace {

template <class T>
void RemapRef(Ref<T>& ref, const CopyMap& map) {
    T* target = ref.Get();
    // An empty reference stays empty. A target missing from the map is kept, so a link to
    // something outside the copied hierarchy still names the original.
    if (!target) return;
    if (Trackable* copy = map.Find(static_cast<const Trackable*>(target)))
        ref = static_cast<T*>(copy);
}

}  // namespace

void RemapReferences(const ValueType& type, void* value, const CopyMap& map) {
    if (!type.hasRefs) return;
    switch (type.kind) {
        case ValueKind::ObjectRef:
            RemapRef(*static_cast<Ref<Object>*>(value), map);
            break;
        case ValueKind::TransformRef:
            RemapRef(*static_cast<Ref<Transform>*>(value), map);
            break;
        case ValueKind::ComponentRef: {
            Component* c = type.getComponent(value);
            if (!c) break;
            // The static_cast relies on the map pairing a component with a component, as Clone
            // does.
            if (Trackable* copy = map.Find(c))
                type.assignComponent(value, static_cast<Component*>(copy));
            break;
        }
        case ValueKind::TemplateRef:
            RemapRef(static_cast<TemplateRef*>(value)->object, map);
            break;
        case ValueKind::Binding:
            RemapRef(static_cast<MethodBinding*>(value)->target, map);
            break;
        case ValueKind::Struct:
            for (const FieldInfo& f : type.fields)
                RemapReferences(*f.type, f.access(value), map);
            break;
        case ValueKind::List: {
            const size_t n = type.size(value);
            for (size_t i = 0; i < n; ++i)
                RemapReferences(*type.element, type.at(value, i), map);
            break;
        }
        default:
            break;
    }
}

}  // namespace tv
