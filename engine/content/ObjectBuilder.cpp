/*
 * Turns the JSON description of objects into staged objects, recursively. Build sends an entry
 * with a "template" key to BuildInstance, which copies the template and lays the entry's overrides
 * on it, and any other object to BuildPlain, which creates one from nothing. Both share the
 * header, component and field code, and overrides go down through children by MergeChildren.
 * Problems are added to the errors and building goes on where it can, so one run reports many.
 * path_ follows the recursion so that messages can name the object, and references read on the way
 * wait in refs_ for a Resolve call.
 */
#include "engine/content/ObjectBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFile.h"
#include "engine/content/TemplateCache.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace tv {

namespace {

using nlohmann::json;

// "template" is left out because only an instance may carry it; CheckKeys lets it through
// separately.
constexpr std::array<std::string_view, 8> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children"};

// Extends the object path for the objects built inside, and puts it back after.
class PathMark {
public:
    // With path "Hero" and name "Body" the path becomes "Hero/Body", and the destructor cuts it
    // back to 4 characters. Marks must therefore end in reverse order, which scopes ensure.
    PathMark(std::string& path, std::string_view name) : path_(path), size_(path.size()) {
        if (!path_.empty()) path_ += '/';
        path_ += name;
    }
    ~PathMark() { path_.resize(size_); }
    PathMark(const PathMark&) = delete;
    PathMark& operator=(const PathMark&) = delete;

private:
    std::string& path_;
    size_t size_;
};

// The n-th entry of a kind (a component type, a child name) goes to the n-th existing one.
template <class Key>
size_t NextIndex(std::vector<std::pair<Key, size_t>>& counts, const Key& key) {
    for (auto& [k, n] : counts)
        if (k == key) return n++;
    counts.emplace_back(key, 1);
    return 0;
}

}  // namespace

// The reader puts the references it meets into refs_, the same list the Resolve functions work
// through at the end.
ObjectBuilder::ObjectBuilder(World& world, TemplateCache& templates, std::string file,
                             ContentErrors& errors)
    : world_(world),
      templates_(templates),
      file_(std::move(file)),
      errors_(errors),
      reader_(errors, refs_, templates) {}

std::string ObjectBuilder::Where() const {
    return path_.empty() ? file_ : file_ + ": " + path_;
}

std::string ObjectBuilder::Where(std::string_view what) const {
    return Where() + ": " + std::string(what);
}

void ObjectBuilder::ResolveInScene(const std::vector<Object*>& roots) {
    refs_.ResolveInScene(roots, errors_);
}

void ObjectBuilder::ResolveInTemplate(Object& root) {
    refs_.ResolveInTemplate(root, errors_);
}

Object* ObjectBuilder::Build(const json& desc, Transform* parent) {
    if (!desc.is_object()) {
        errors_.Add(Where(), fmt::format("expected an object, got {}", desc.dump()));
        return nullptr;
    }
    return desc.contains("template") ? BuildInstance(desc, parent) : BuildPlain(desc, parent);
}

Object* ObjectBuilder::BuildPlain(const json& desc, Transform* parent) {
    const auto name = desc.find("name");
    const bool named = name != desc.end() && name->is_string();
    PathMark mark(path_, named ? name->get_ref<const std::string&>() : "(unnamed)");
    CheckKeys(desc, false);
    if (!named) errors_.Add(Where(), "an object needs a \"name\" string");
    Object& o = world_.CreateStaged(named ? name->get<std::string>() : "(unnamed)", parent);
    // No rename: CreateStaged has already given the object its name.
    ApplyHeader(o, desc, false);
    if (const json* list = ListAt(desc, "components")) AddComponents(o, *list);
    if (const json* list = ListAt(desc, "children")) AddChildren(o, *list);
    return &o;
}

Object* ObjectBuilder::BuildInstance(const json& desc, Transform* parent) {
    const json& which = desc["template"];
    const auto name = desc.find("name");
    const bool named = name != desc.end() && name->is_string();
    Object* o = nullptr;
    {
        // Until it exists, the instance goes by the name it will get, or its template's.
        PathMark mark(path_, named ? name->get_ref<const std::string&>()
                                   : (which.is_string() ? which.get_ref<const std::string&>()
                                                        : std::string("(unnamed)")));
        CheckKeys(desc, true);
        if (!which.is_string()) {
            errors_.Add(Where("template"),
                        fmt::format("expected a template name, got {}", which.dump()));
            return nullptr;
        }
        const ContentTemplate* t =
            templates_.AcquireForInstance(which.get_ref<const std::string&>(), errors_, Where());
        // The inner mark ends with this block. Otherwise the second mark below would add the name
        // to the path twice.
        if (t) o = t->Build(world_, parent);
    }
    if (!o) return nullptr;
    // Taken before the overrides run, so messages use the entry's name if it has one and the
    // template's root name if not.
    PathMark mark(path_, named ? name->get_ref<const std::string&>() : o->name());
    ApplyOverrides(*o, desc);
    return o;
}

void ObjectBuilder::CheckKeys(const json& desc, bool instance) {
    for (const auto& [key, value] : desc.items()) {
        if (instance && key == "template") continue;
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            errors_.Add(Where(), fmt::format("unknown key \"{}\"", key));
    }
}

void ObjectBuilder::ApplyHeader(Object& o, const json& desc, bool rename) {
    // True only when the key is present and its value was read without a problem. In the other
    // cases the setter is skipped, so a plain object keeps its default and an instance keeps what
    // its template gave it.
    auto read = [&](const char* key, const ValueType& type, void* value) {
        const auto it = desc.find(key);
        if (it == desc.end()) return false;
        where_ = Where(key);
        return reader_.Read(type, value, *it, where_);
    };
    std::string text;
    if (rename && read("name", TypeOf<std::string>(), &text)) o.SetName(text);
    if (read("tag", TypeOf<std::string>(), &text)) o.SetTag(text);
    bool active = true;
    if (read("active", TypeOf<bool>(), &active)) o.SetActive(active);
    Vec3 v;
    if (read("position", TypeOf<Vec3>(), &v)) o.transform().SetLocalPosition(v);
    Quat q;
    if (read("rotation", TypeOf<Quat>(), &q)) o.transform().SetLocalRotation(q);
    if (read("scale", TypeOf<Vec3>(), &v)) o.transform().SetLocalScale(v);
}

void ObjectBuilder::ApplyOverrides(Object& o, const json& desc) {
    ApplyHeader(o, desc, true);
    if (const json* list = ListAt(desc, "components")) MergeComponents(o, *list);
    if (const json* list = ListAt(desc, "children")) MergeChildren(o, *list);
}

const json* ObjectBuilder::ListAt(const json& desc, const char* key) {
    const auto it = desc.find(key);
    if (it == desc.end()) return nullptr;
    // A missing key is no problem and gives null silently; a value of another kind, JSON null
    // included, is reported.
    if (it->is_array()) return &*it;
    errors_.Add(Where(key), fmt::format("expected a list, got {}", it->dump()));
    return nullptr;
}

const ComponentType* ObjectBuilder::EntryType(const json& entry, size_t index) {
    // The type may be unknown or absent, so messages name the entry by its position, counted from
    // 0: the third is "components[2]".
    const std::string at = fmt::format("components[{}]", index);
    if (!entry.is_object()) {
        errors_.Add(Where(at),
                    fmt::format("expected a component {{\"type\": ...}}, got {}", entry.dump()));
        return nullptr;
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        errors_.Add(Where(at), "a component needs a \"type\" string");
        return nullptr;
    }
    const std::string& name = type->get_ref<const std::string&>();
    const ComponentType* t = TypeRegistry::Get().Find(name);
    if (!t) errors_.Add(Where(at), fmt::format("unknown component type \"{}\"", name));
    return t;
}

void ObjectBuilder::AddComponents(Object& o, const json& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (const ComponentType* t = EntryType(list[i], i)) AddComponent(o, *t, list[i]);
}

void ObjectBuilder::MergeComponents(Object& o, const json& list) {
    // Taken before anything is added, so a component added by one entry is never the target of a
    // later one.
    std::vector<Component*> existing;
    for (const auto& c : o.components())
        existing.push_back(c.get());
    std::vector<std::pair<const ComponentType*, size_t>> counts;
    for (size_t i = 0; i < list.size(); ++i) {
        const ComponentType* t = EntryType(list[i], i);
        if (!t) continue;
        size_t n = NextIndex(counts, t);
        Component* target = nullptr;
        // n drops only at components of the wanted type. With components A, B, A the second A
        // entry has n = 1: the first A lowers it to 0, B is passed over, and the last A matches. A
        // third A entry finds none and adds a component.
        for (Component* c : existing) {
            if (c->type() == t && n-- == 0) {
                target = c;
                break;
            }
        }
        if (target)
            ApplyFields(*target, *t, list[i]);
        else
            AddComponent(o, *t, list[i]);
    }
}

void ObjectBuilder::AddComponent(Object& o, const ComponentType& type, const json& entry) {
    // Checked before AddComponent, since such a type has nothing to make an instance with.
    if (type.abstract || !type.create) {
        errors_.Add(Where(type.name),
                    "abstract component type: content can only add the types built on it");
        return;
    }
    ApplyFields(*o.AddComponent(type), type, entry);
}

void ObjectBuilder::ApplyFields(Component& c, const ComponentType& type, const json& entry) {
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        where_ = Where(type.name);
        where_ += '.';
        where_ += key;
        // Handled before the field lookup, because it sets the component's own switch through
        // SetEnabled instead of writing a described field.
        if (key == "enabled") {
            bool on = true;
            if (reader_.Read(TypeOf<bool>(), &on, value, where_)) c.SetEnabled(on);
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            errors_.Add(where_, "unknown field");
            continue;
        }
        // The file is checked only after a successful read, as the string is otherwise not the one
        // from content. A field marked contentFile has to be a std::string for this cast to hold.
        if (reader_.Read(*f->type, f->access(&c), value, where_) && f->contentFile)
            CheckContentFile(*static_cast<const std::string*>(f->access(&c)));
    }
}

// Content names its files inside the content folder only; left empty, the component says so
// itself when it needs one.
void ObjectBuilder::CheckContentFile(const std::string& name) {
    // Errors here use where_ as ApplyFields left it, so this must run before where_ is built for
    // another field.
    if (name.empty()) return;
    std::string why;
    if (!ContentFile::CheckRelativePath(name, "content", why)) {
        errors_.Add(where_, why);
        return;
    }
    const std::filesystem::path file = templates_.ContentRoot() / name;
    std::error_code ec;
    // With the error_code overload a failed file query returns false instead of throwing, and is
    // reported like a missing file.
    if (!std::filesystem::is_regular_file(file, ec))
        errors_.Add(where_, fmt::format("no file {}", file.generic_string()));
}

void ObjectBuilder::AddChildren(Object& o, const json& list) {
    for (const json& child : list)
        Build(child, &o.transform());
}

void ObjectBuilder::MergeChildren(Object& o, const json& list) {
    // A copy of the list, because Build adds to the object's children during the loop. Children
    // added here are also kept from matching later entries.
    const std::vector<Transform*> existing = o.transform().children();
    std::vector<std::pair<std::string, size_t>> counts;
    for (const json& entry : list) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        // An entry with "template" always adds a new child, even if its name is taken. Entries
        // that are no object or have no name string go to Build as well, which reports them.
        if (!entry.is_object() || entry.contains("template") || name == entry.end() ||
            !name->is_string()) {
            Build(entry, &o.transform());
            continue;
        }
        const std::string& childName = name->get_ref<const std::string&>();
        // Children of the same name are paired in order, as in MergeComponents: the second "Arm"
        // entry changes the second existing "Arm", or adds one if there is only one.
        size_t n = NextIndex(counts, childName);
        Object* match = nullptr;
        for (Transform* t : existing) {
            if (t->gameObject().name() == childName && n-- == 0) {
                match = &t->gameObject();
                break;
            }
        }
        if (!match) {
            Build(entry, &o.transform());
            continue;
        }
        // A matched child does not pass through Build, so its path and key check are done here.
        // ApplyOverrides then merges its own children in the same way.
        PathMark mark(path_, childName);
        CheckKeys(entry, false);
        ApplyOverrides(*match, entry);
    }
}

}  // namespace tv
