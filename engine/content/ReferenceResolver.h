#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodBinding.h"

namespace tv {

class ComponentType;
class ContentErrors;
class Object;
struct ValueType;

// References in content ("#Hero/Body:HitCollider", bindings to "#GameUI:GameButtons") point
// at objects that may come later in the file, so they are collected while the file is built
// and written once all of it exists.
class ReferenceResolver {
public:
    struct Pending {
        const ValueType* type =
            nullptr;            // an object, transform, component or template ref, or a binding
        void* value = nullptr;  // the field (or list element) to write
        std::string text;       // as written, for messages
        std::string path;       // the object path without '#' and type
        const ComponentType* component = nullptr;  // the ":Type", when given
        std::string method;                        // bindings only
        MethodArg arg;                             // kind None when the content gave no argument
        std::string argText;
        std::string where;  // "file: object: Component.field"
    };

    void Add(Pending pending) { pending_.push_back(std::move(pending)); }
    size_t size() const { return pending_.size(); }

    // In a scene, paths start with a root object's name.
    void ResolveInScene(const std::vector<Object*>& roots, ContentErrors& errors);
    // In a template, "#" is its root and "#Body" a child of the root.
    void ResolveInTemplate(Object& root, ContentErrors& errors);

    // Splits "#Hero/Body:HitCollider" into its path and component type; false, with the
    // reason, when it is not a reference or names an unknown type.
    static bool Parse(std::string_view text, std::string& path, const ComponentType*& type,
                      std::string& why);

private:
    void ResolveAll(ContentErrors& errors);
    void Resolve(const Pending& p, ContentErrors& errors) const;
    Object* FindObject(std::string_view path, std::string& why) const;
    bool ResolveComponent(const Pending& p, Object& target, std::string& why) const;
    bool ResolveBinding(const Pending& p, Object& target, std::string& why) const;

    std::vector<Pending> pending_;
    const std::vector<Object*>* roots_ = nullptr;
    Object* root_ = nullptr;
};

}  // namespace tv
