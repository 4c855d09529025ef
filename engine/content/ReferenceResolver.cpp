/*
 * Writes the references gathered while a content file was built, once all its objects exist. Parse
 * splits the text when a reference is read; the split form waits in a list until a Resolve call
 * sets where paths start and works through it. For each entry the object is found first, then the
 * component or method if the field needs one, and last the field is written. A failure adds one
 * error and does not stop the remaining entries.
 */
#include "engine/content/ReferenceResolver.h"

#include <fmt/format.h>

#include "engine/content/ContentErrors.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateRef.h"

namespace tv {

namespace {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
    }
    return "no";
}

// The argument the content gave, in the form the method takes; an int passes for a float.
bool FitArgument(const MethodInfo& m, const MethodArg& given, const std::string& givenText,
                 MethodArg& out, std::string& why) {
    // Starts from the given argument and takes on the method's kind. An int 3 for a float method
    // also sets f to 3.0; the reverse, a float for an int method, is refused, as it could lose the
    // fraction.
    out = given;
    out.kind = m.arg;
    if (m.arg == given.kind) return true;
    if (m.arg == ArgKind::Float && given.kind == ArgKind::Int) {
        out.f = static_cast<float>(given.i);
        return true;
    }
    // The order picks the message: first an argument where none is taken, then a missing one, then
    // one of the wrong kind.
    if (m.arg == ArgKind::None) {
        why = fmt::format("{} takes no argument, got {}", m.name, givenText);
    } else if (given.kind == ArgKind::None) {
        why = fmt::format("{} takes {} argument (\"arg\")", m.name, ArgKindName(m.arg));
    } else {
        why = fmt::format("{} takes {} argument, got {}", m.name, ArgKindName(m.arg), givenText);
    }
    return false;
}

}  // namespace

bool ReferenceResolver::Parse(std::string_view text, std::string& path, const ComponentType*& type,
                              std::string& why) {
    // Cleared first, so null after a successful parse means that the text named no type.
    type = nullptr;
    if (text.empty() || text.front() != '#') {
        why = fmt::format("expected a reference \"#path\", got \"{}\"", text);
        return false;
    }
    std::string_view rest = text.substr(1);
    // For "#Hero/Body:HitCollider" the colon is at 9 in the rest, giving the path "Hero/Body" and
    // the type name "HitCollider". Without a colon, npos makes the path the whole rest. The first
    // colon ends the path, so an object with a colon in its name cannot be reached.
    const size_t colon = rest.find(':');
    std::string_view objectPath = rest.substr(0, colon);
    // An empty path, as in "#" or "#:Type", passes here. It means the root in a template, and
    // FindObject refuses it in a scene.
    if (!objectPath.empty() && (objectPath.front() == '/' || objectPath.back() == '/' ||
                                objectPath.find("//") != std::string_view::npos)) {
        why = fmt::format("reference \"{}\" has an empty object name", text);
        return false;
    }
    if (colon != std::string_view::npos) {
        const std::string_view typeName = rest.substr(colon + 1);
        type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            why = fmt::format("unknown component type \"{}\" in reference \"{}\"", typeName, text);
            return false;
        }
    }
    path.assign(objectPath);
    return true;
}

void ReferenceResolver::ResolveInScene(const std::vector<Object*>& roots, ContentErrors& errors) {
    // One of the two is set and the other cleared, since FindObject tells template from scene by
    // whether root_ is null. The list of roots stays the caller's and is read during this call.
    roots_ = &roots;
    root_ = nullptr;
    ResolveAll(errors);
}

void ReferenceResolver::ResolveInTemplate(Object& root, ContentErrors& errors) {
    roots_ = nullptr;
    root_ = &root;
    ResolveAll(errors);
}

void ReferenceResolver::ResolveAll(ContentErrors& errors) {
    for (const Pending& p : pending_)
        Resolve(p, errors);
    // Failed entries go too, so a second call neither reports them again nor writes through old
    // field addresses.
    pending_.clear();
}

Object* ReferenceResolver::FindObject(std::string_view path, std::string& why) const {
    if (root_) {
        if (path.empty()) return root_;
        if (Transform* t = root_->transform().Find(path)) return &t->gameObject();
        why = fmt::format("{} has no object \"{}\"", root_->name(), path);
        return nullptr;
    }
    if (path.empty()) {
        why = "a path in a scene starts with a root object's name";
        return nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    bool rootFound = false;
    // Root names may repeat, so a root without the rest of the path does not end the search. With
    // two roots "Hero" of which the second has "Body", "Hero/Body" finds the second one's child;
    // plain "Hero" gives the first root.
    for (Object* r : *roots_) {
        if (r->name() != head) continue;
        rootFound = true;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    // When the root was found, the path had a slash, because a path without one would have
    // returned in the loop.
    why = rootFound ? fmt::format("{} has no object \"{}\"", head, path.substr(slash + 1))
                    : fmt::format("the scene has no root object \"{}\"", head);
    return nullptr;
}

void ReferenceResolver::Resolve(const Pending& p, ContentErrors& errors) const {
    std::string why;
    Object* target = FindObject(p.path, why);
    bool ok = target != nullptr;
    if (!ok) why = fmt::format("dangling reference \"{}\": {}", p.text, why);
    if (ok) {
        switch (p.type->kind) {
            case ValueKind::ObjectRef:
                *static_cast<Ref<Object>*>(p.value) = target;
                break;
            case ValueKind::TransformRef:
                *static_cast<Ref<Transform>*>(p.value) = &target->transform();
                break;
            case ValueKind::TemplateRef: {
                auto* ref = static_cast<TemplateRef*>(p.value);
                // A "#path" names an object in the content and not a template file, so the
                // template side is cleared.
                ref->tmpl = nullptr;
                ref->object = target;
                break;
            }
            case ValueKind::ComponentRef:
                ok = ResolveComponent(p, *target, why);
                break;
            case ValueKind::Binding:
                ok = ResolveBinding(p, *target, why);
                break;
            default:
                break;
        }
    }
    if (!ok) errors.Add(p.where, why);
}

// With a named type, the component must exist and also suit the field, and each failure has its
// own message. Without one, the first live component that the field accepts is taken, so the order
// of components on the object decides.
bool ReferenceResolver::ResolveComponent(const Pending& p, Object& target, std::string& why) const {
    if (p.component) {
        Component* c = target.GetComponent(*p.component);
        if (!c) {
            why = fmt::format("dangling reference \"{}\": {} has no {}", p.text, target.Path(),
                              p.component->name);
            return false;
        }
        if (!p.type->assignComponent(p.value, c)) {
            why = fmt::format(
                "reference \"{}\" is to a component of the wrong type: {} is not "
                "what this field takes",
                p.text, p.component->name);
            return false;
        }
        return true;
    }
    for (const auto& c : target.components()) {
        // assignComponent is test and write in one: a true result means that the field is already
        // set.
        if (!c->destroyed() && p.type->assignComponent(p.value, c.get())) return true;
    }
    why = fmt::format("dangling reference \"{}\": {} has no component this field takes", p.text,
                      target.Path());
    return false;
}

bool ReferenceResolver::ResolveBinding(const Pending& p, Object& target, std::string& why) const {
    Component* chosen = nullptr;
    const MethodInfo* method = nullptr;
    if (p.component) {
        chosen = target.GetComponent(*p.component);
        if (!chosen) {
            why = fmt::format("dangling reference \"{}\": {} has no {}", p.text, target.Path(),
                              p.component->name);
            return false;
        }
        // Looked up on the type of the component found, not on the type named in the reference.
        method = chosen->type()->FindMethod(p.method);
        if (!method) {
            why = fmt::format("unknown method \"{}\": {} has no such method", p.method,
                              p.component->name);
            return false;
        }
    } else {
        for (const auto& c : target.components()) {
            if (c->destroyed() || !c->type()) continue;
            // The assignment is intended. The search ends at the first component that has the
            // method, even if the argument then turns out not to fit; later components are not
            // tried.
            if ((method = c->type()->FindMethod(p.method))) {
                chosen = c.get();
                break;
            }
        }
        if (!chosen) {
            why = fmt::format("unknown method \"{}\": no component of {} has it", p.method,
                              target.Path());
            return false;
        }
    }
    auto* binding = static_cast<MethodBinding*>(p.value);
    MethodArg arg;
    if (!FitArgument(*method, p.arg, p.argText, arg, why)) {
        why = "wrong argument: " + why;
        return false;
    }
    // Reached after every check has passed, so a failed binding leaves the field as it was.
    binding->target = chosen;
    binding->method = method;
    binding->arg = std::move(arg);
    return true;
}

}  // namespace tv
