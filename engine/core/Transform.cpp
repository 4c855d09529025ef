/*
 * Stores only local position, rotation and scale, and works out world values by walking up the
 * parent chain on each call. World setters convert into the parent's space and then go through the
 * local setters, which bump the version counter. SetParent relinks both sides of the hierarchy,
 * optionally refits the local values, and tells the owning object last.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace tv {

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Kept at unit length so that rounding from repeated Rotate calls does not build up.
    localRotation_ = glm::normalize(q);
    Touch();
}

Vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: a point is scaled, then rotated, then moved, and only then carried
    // through the parent's matrix.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

Vec3 Transform::lossyScale() const {
    // Multiplied per axis, ignoring rotations between levels: a child scaled (3, 1, 1) under a
    // parent scaled (2, 1, 1) gives (6, 1, 1) however the child is turned.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const {
    return rotation() * kForward;
}
Vec3 Transform::right() const {
    return rotation() * kRight;
}
Vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction to normalize, so the
    // rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(kForward, f);  // looking straight up or down
    r = glm::normalize(r);
    // Already unit length, because f and r are perpendicular unit vectors.
    const Vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(const Vec3& degrees, bool worldSpace) {
    const Quat q = QuatFromEuler(degrees);
    // The side of the product picks the axes: on the left the turn is about the world's axes, on
    // the right about the transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so (1, 0, 0) moves one world unit even under a
    // parent scaled by 2.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Keeps the order of the remaining siblings; those after this one move down an index. The
    // version is left for the caller to bump.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
    // Read before relinking, since these getters go through the current parent.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's
        // scale is 0 takes the world scale unchanged, which avoids dividing by zero.
        localScale_ =
            Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
    }
    Touch();
    // Called last so that the object sees the new links and final local values.
    object_.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    // "Body/Head" looks for a child "Body" and then searches it for "Head"; a name without a slash
    // matches direct children only. If one "Body" lacks a "Head", the next sibling of that name is
    // tried.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object_.destroyed() || c->object_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

uint64_t Transform::version() const {
    // A sum over the chain, so a change to any ancestor shows here without having to notify its
    // descendants.
    uint64_t v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_)
        v += t->localVersion_;
    return v;
}

}  // namespace tv
