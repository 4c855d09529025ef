#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionLayer.h"

class btCollisionObject;
class btCollisionShape;

namespace tv {

class PhysicsBody;

// The base of the collision volumes (box, capsule, mesh). A volume follows its object's
// transform: position, rotation and scale. A trigger only reports overlaps; a solid volume
// stops movers and bodies, and on an object with a physics body it is that body's shape.
// While it is enabled on an active object it takes part in the physics scene; disabled, it
// gives no contacts at all.
class Volume : public Component {
public:
    bool trigger = false;
    Vec3 center{0, 0, 0};  // local, in the object's space
    // Its layer and the layers it meets. A volume that is part of a body has the body's.
    CollisionLayer layer{0};
    std::vector<CollisionLayer> collidesWith = AllLayers();

    Volume();
    ~Volume() override;

    void OnEnable() override;
    void OnDisable() override;

    // In the physics scene now (enabled, on an active object, with a shape to collide with).
    bool registered() const { return registered_; }

protected:
    // The size of the shape as content gives it, before the object's scale. When it changes
    // the shape is built again at the next step or query.
    virtual Vec3 Extent() const = 0;
    // The shape at this (positive) scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
    // Where the shape's origin sits in the object's space.
    virtual Vec3 Middle() const { return center; }
    // Called as the volume joins the scene; false keeps it out (nothing to build a shape of).
    virtual bool Prepare() { return true; }
    // Drops the built shape (its source changed); only while the volume is out of the scene.
    void InvalidateShape();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    bool ShapeOutOfDate(const Vec3& scale) const;
    LayerBits Layering() const { return LayerBits::Of(layer, collidesWith); }
    btCollisionShape& BuildShape(const Vec3& scale);

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    int32_t slot_ = -1;            // its own collider, or -1 while it is part of a body
    PhysicsBody* body_ = nullptr;  // the body whose shape it is part of
    bool registered_ = false;
    bool builtTrigger_ = false;
    Vec3 builtExtent_{0, 0, 0};
    Vec3 builtScale_{0, 0, 0};
    Vec3 placedMiddle_{0, 0, 0};
};

}  // namespace tv
