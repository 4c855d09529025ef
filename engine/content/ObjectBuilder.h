#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/ReferenceResolver.h"
#include "engine/content/ValueReader.h"

namespace tv {

class Component;
class ComponentType;
class ContentErrors;
class Object;
class TemplateCache;
class Transform;
class World;

// Builds the objects of one content file (a scene or a template) staged in a world: plain
// objects, and template instances with their overrides. References wait until the whole file
// is built; call one of the Resolve functions at the end.
class ObjectBuilder {
public:
    ObjectBuilder(World& world, TemplateCache& templates, std::string file, ContentErrors& errors);

    // An object or a template instance under parent (null for a root). Null when nothing
    // could be built; problems go to the errors either way.
    Object* Build(const nlohmann::json& desc, Transform* parent);
    void ResolveInScene(const std::vector<Object*>& roots);
    void ResolveInTemplate(Object& root);

private:
    Object* BuildPlain(const nlohmann::json& desc, Transform* parent);
    Object* BuildInstance(const nlohmann::json& desc, Transform* parent);
    void CheckKeys(const nlohmann::json& desc, bool instance);
    void ApplyHeader(Object& o, const nlohmann::json& desc, bool rename);
    void ApplyOverrides(Object& o, const nlohmann::json& desc);
    void AddComponents(Object& o, const nlohmann::json& list);
    void MergeComponents(Object& o, const nlohmann::json& list);
    void AddChildren(Object& o, const nlohmann::json& list);
    void MergeChildren(Object& o, const nlohmann::json& list);
    const ComponentType* EntryType(const nlohmann::json& entry, size_t index);
    void AddComponent(Object& o, const ComponentType& type, const nlohmann::json& entry);
    void ApplyFields(Component& c, const ComponentType& type, const nlohmann::json& entry);
    void CheckContentFile(const std::string& name);
    const nlohmann::json* ListAt(const nlohmann::json& desc, const char* key);
    std::string Where() const;
    std::string Where(std::string_view what) const;

    World& world_;
    TemplateCache& templates_;
    std::string file_;
    ContentErrors& errors_;
    ReferenceResolver refs_;
    ValueReader reader_;
    std::string path_;   // of the object being built, for messages
    std::string where_;  // scratch for field messages
};

}  // namespace tv
