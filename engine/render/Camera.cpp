/*
 * Turns the pose and lens of a camera into view and projection matrices, and uses them to go
 * between world points and screen pixels. The conversions from world to screen go through one
 * mutable cache, matrices_, whose view half and projection half are refreshed separately. Going
 * back from screen to world skips the matrices and works from the field of view and the transform.
 * Enabling and disabling keep the list in RenderSettings current, which Main searches for the
 * tagged camera.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace tv {

TV_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("backgroundColour", &Camera::backgroundColour);
}

static bool IsMain(const Camera& c) {
    return c.isActiveAndEnabled() && c.gameObject().CompareTag(Camera::kMainTag);
}

Camera* Camera::Main(const World& world) {
    if (const RenderSettings* rs = world.GetSystem<RenderSettings>()) {
        for (Camera* c : rs->cameras())
            if (IsMain(*c)) return c;
        // With a settings system its list is final: no match there gives null, without a search of
        // the scene.
        return nullptr;
    }
    // Without the settings system nothing keeps a list; look through the scene.
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (Camera* c = o->GetComponent<Camera>(); c && IsMain(*c)) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    if (RenderSettings* rs = world().GetSystem<RenderSettings>()) rs->AddCamera(this);
}

void Camera::OnDisable() {
    if (RenderSettings* rs = world().GetSystem<RenderSettings>()) rs->RemoveCamera(this);
}

Vec2 Camera::screenSize() const {
    return UiSystem::ScreenSizeOf(world());
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1;
}

const Mat4& Camera::CurrentView() const {
    const Transform& t = transform();
    Matrices& m = matrices_;
    const uint64_t version = t.version();
    // The parent is compared as well as the version, so a change of parent refreshes the view even
    // if the number is the same.
    if (version != m.version || t.parent() != m.parent) {
        m.version = version;
        m.parent = t.parent();
        m.view = ComputeView();
    }
    return m.view;
}

const Mat4& Camera::CurrentProjection(float pictureAspect) const {
    Matrices& m = matrices_;
    // One projection is kept, so a call with another aspect overwrites what an earlier returned
    // reference shows.
    if (fieldOfView != m.fieldOfView || nearClip != m.nearClip || farClip != m.farClip ||
        pictureAspect != m.aspect) {
        m.fieldOfView = fieldOfView;
        m.nearClip = nearClip;
        m.farClip = farClip;
        m.aspect = pictureAspect;
        m.projection = projectionMatrix(pictureAspect);
    }
    return m.projection;
}

Mat4 Camera::viewMatrix() const {
    return CurrentView();
}

Mat4 Camera::ComputeView() const {
    const Transform& t = transform();
    // The camera's own scale is left out: it would stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // A point 5 units ahead has local z = 5; the mirror makes it -5, which is why
    // WorldToScreenPoint negates eye.z to get depth.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

Mat4 Camera::projectionMatrix(float pictureAspect) const {
    const float nearZ = nearClip > 0 ? nearClip : 0.01f;
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.2 gives a far plane
    // at 1.3.
    const float farZ = farClip > nearZ ? farClip : nearZ + 1;
    return glm::perspective(glm::radians(fieldOfView), pictureAspect > 0 ? pictureAspect : 1.0f,
                            nearZ, farZ);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec2 size = screenSize();
    const Vec4 eye = CurrentView() * Vec4(world, 1);
    const Vec4 clip = CurrentProjection(size.y > 0 ? size.x / size.y : 1) * eye;
    const float depth = -eye.z;
    // A point in the camera's own plane projects to infinity; keep the numbers finite.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : (clip.w < 0 ? -1e-6f : 1e-6f);
    const Vec2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to pixels: on a screen 1280 wide, ndc.x = 0.5 lands at 0.75 * 1280 = 960.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, depth};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec2 size = screenSize();
    const Vec2 ndc(size.x > 0 ? screen.x / size.x * 2 - 1 : 0,
                   size.y > 0 ? screen.y / size.y * 2 - 1 : 0);
    // Half the height of the visible slice at that depth: 60 degrees at depth 10 gives tan(30) *
    // 10, about 5.77 units.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    const Transform& t = transform();
    const Quat r = t.rotation();
    return t.position() + r * Vec3(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // The same fallback as in projectionMatrix, so that the ray starts on the near plane that is
    // drawn.
    const float nearZ = nearClip > 0 ? nearClip : 0.01f;
    Ray ray;
    ray.origin = ScreenToWorldPoint(Vec3(screen, nearZ));
    ray.direction = glm::normalize(ScreenToWorldPoint(Vec3(screen, 1)) - transform().position());
    return ray;
}

}  // namespace tv
