#pragma once

#include <string>
#include <vector>

namespace tv {

class Object;
class Transform;
class World;

// An object template, as content provides it.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& name() const = 0;
    // Builds the template's objects staged (no callbacks yet) under parent and returns the
    // root; the world wakes them.
    virtual Object* Build(World& world, Transform* parent) const = 0;
};

// Where scenes come from.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Builds every root object of the named scene staged. On failure nothing is left
    // behind and `error` says what is wrong, naming the file, object and field.
    virtual bool BuildScene(World& world, const std::string& name, std::vector<Object*>& roots,
                            std::string& error) = 0;
};

}  // namespace tv
