#pragma once

#include <string>
#include <vector>

#include "engine/core/CopyMap.h"
#include "engine/core/Template.h"

namespace tv {

class Component;
class Object;
class Transform;
class World;

// A template file, compiled once into a prototype hierarchy that every Build copies. The
// prototype lives staged in the template cache's own world and never wakes; its references
// already point inside it, and the copy's point inside the copy.
class ContentTemplate : public Template {
public:
    explicit ContentTemplate(std::string name) : name_(std::move(name)) {}

    const std::string& name() const override { return name_; }
    Object* Build(World& world, Transform* parent) const override;

    const Object* prototype() const { return prototype_; }
    void SetPrototype(Object* prototype) { prototype_ = prototype; }

private:
    Object* Copy(World& world, Transform* parent, CopyMap& map,
                 std::vector<Component*>& made) const;

    std::string name_;
    Object* prototype_ = nullptr;  // null until compiled, and for a template with errors
    // Kept with their room from one build to the next.
    mutable CopyMap map_;
    mutable std::vector<Component*> made_;
    mutable bool building_ = false;
};

}  // namespace tv
