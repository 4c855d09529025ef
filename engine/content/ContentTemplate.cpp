/*
 * Turns a compiled prototype into live objects in two passes. CopyObject walks the prototype depth
 * first, duplicating objects, transforms and components and noting each original with its copy in
 * a CopyMap. Copy then goes over the components made and redirects their references through that
 * map. This must wait until the whole hierarchy exists, since a field may refer to an object
 * copied later. Build wraps both and lends them lists kept between calls.
 */
#include "engine/content/ContentTemplate.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/ValueCopy.h"
#include "engine/core/World.h"

namespace tv {

namespace {

Object* CopyObject(World& world, const Object& from, Transform* parent, CopyMap& map,
                   std::vector<Component*>& made) {
    Object& to = world.CreateStaged(from.name(), parent);
    to.SetTag(from.tag());
    to.SetActive(from.activeSelf());
    const Transform& t = from.transform();
    to.transform().SetLocalPosition(t.localPosition());
    to.transform().SetLocalRotation(t.localRotation());
    to.transform().SetLocalScale(t.localScale());
    map.Add(&from, &to);
    map.Add(&t, &to.transform());
    // Field values are copied as they are, so until Copy remaps them the references still point
    // into the prototype.
    for (const auto& c : from.components()) {
        const ComponentType* type = c->type();
        Component* copy = to.AddComponent(type->create(), type);
        // The copy is staged, so this records the flag without waking the component.
        copy->SetEnabled(c->enabled());
        for (const FieldInfo* f : type->Fields())
            f->type->copy(f->access(copy), f->access(c.get()));
        map.Add(c.get(), copy);
        made.push_back(copy);
    }
    for (const Transform* child : t.children())
        CopyObject(world, child->gameObject(), &to.transform(), map, made);
    return &to;
}

}  // namespace

Object* ContentTemplate::Build(World& world, Transform* parent) const {
    if (!prototype_) {
        Log::ErrorOnce("template:" + name_,
                       "[Content] template \"" + name_ + "\" has errors and cannot be built");
        return nullptr;
    }
    // Building runs no game code, so it never comes back into itself; should it ever, the
    // inner build works on lists of its own.
    if (building_) {
        CopyMap map;
        std::vector<Component*> made;
        return Copy(world, parent, map, made);
    }
    building_ = true;
    Object* root = Copy(world, parent, map_, made_);
    // Emptied after each build, so that the next one does not remap through pairs from this one.
    map_.clear();
    made_.clear();
    building_ = false;
    return root;
}

Object* ContentTemplate::Copy(World& world, Transform* parent, CopyMap& map,
                              std::vector<Component*>& made) const {
    Object* root = CopyObject(world, *prototype_, parent, map, made);
    // All pairs are in by now; the lookups below come after the last Add.
    map.Seal();
    for (Component* c : made)
        for (const FieldInfo* f : c->type()->Fields())
            RemapReferences(*f->type, f->access(c), map);
    return root;
}

}  // namespace tv
