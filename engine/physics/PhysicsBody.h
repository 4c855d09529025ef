#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionLayer.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace tv {

class Volume;

// How AddForce acts on a body.
enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A body the physics steps move: it falls under the world's gravity, takes forces and
// collides with solid volumes and the ground. Its shape is the solid volumes on its own
// object (none: it still moves, but touches nothing). A mass of 0 or less makes it
// kinematic: its transform moves it, and it pushes the dynamic bodies it meets.
// Setting its object's transform teleports it.
class PhysicsBody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    float drag = 0;             // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second
    bool freezeRotation = false;
    // The layer of its shape and the layers that shape meets (its volumes' own are not used).
    CollisionLayer layer{0};
    std::vector<CollisionLayer> collidesWith = AllLayers();

    PhysicsBody();
    ~PhysicsBody() override;

    bool isKinematic() const { return mass <= 0; }
    // Ignored while the body is not in the physics scene, and by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    // In the physics scene now (enabled, on an active object, in a world with physics).
    bool registered() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // What the body was last built with; any change rebuilds it at the next sync.
    struct Built {
        float mass = 0;
        bool useGravity = false;
        float drag = 0, angularDrag = 0;
        bool freezeRotation = false;
        Vec3 scale{0, 0, 0};
        bool operator==(const Built&) const = default;
    };
    Built Wanted(const Vec3& scale) const;
    LayerBits Layering() const { return LayerBits::Of(layer, collidesWith); }

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Volume*> parts_;
    std::vector<Vec3> partMiddles_;
    Vec3 centreOfMass_{0, 0, 0};  // in the object's space, unscaled
    Built built_;
    int32_t slot_ = -1;
};

}  // namespace tv
