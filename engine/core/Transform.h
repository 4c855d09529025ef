#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Trackable.h"

namespace tv {

class Object;

// Position, rotation and scale of an object relative to its parent.
class Transform : public Trackable {
public:
    explicit Transform(Object& owner) : object_(owner) {}

    Object& gameObject() const { return object_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    // The product of the scales down the hierarchy.
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // Turns so that forward points at the target, keeping `worldUp` up.
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = kUp);
    // Turns by Euler angles in degrees, about the local axes (or the world's).
    void Rotate(const Vec3& degrees, bool worldSpace = false);
    void Translate(const Vec3& delta, bool worldSpace = true);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values stay and the object moves with its new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name, or by path "Body/Head".
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    size_t GetSiblingIndex() const;

    // Bumped whenever this transform or one above it changes; lets systems skip work.
    uint64_t version() const;

private:
    friend class Object;
    friend class World;
    void Touch() { ++localVersion_; }
    void DetachFromParent();

    Object& object_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t localVersion_ = 0;
};

}  // namespace tv
