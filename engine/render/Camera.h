#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

class World;

// A ray from the camera through a screen point.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
};

// A perspective camera. It looks along its object's forward (+z local); its right (+x) is the
// screen's right and its up the screen's up. Screen points are in pixels of the screen size
// UiSystem knows (1280x720 by default), from the bottom-left corner with y up, the same as the
// interface's, so a world point can be placed on a canvas directly.
class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColour{0.19f, 0.30f, 0.47f, 1};

    // The first active camera whose object is tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    void OnEnable() override;
    void OnDisable() override;

    Vec2 screenSize() const;
    float aspect() const;
    // For OpenGL. The view matrix turns the camera's look along +z into eye space's -z: a
    // mirror (the world is left-handed, eye space right-handed), which flips the winding of
    // every triangle, so the renderer culls with its front face set the other way round.
    Mat4 viewMatrix() const;
    // Clip space with depth -1..1.
    Mat4 projectionMatrix() const;
    // The same for a picture of this width over height (the renderer's own drawable).
    Mat4 projectionMatrix(float aspect) const;

    // x, y: screen pixels; z: the distance in front of the camera along its forward, in world
    // units (0 or less: the point is not in front, and x, y mean nothing).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at screen (x, y) that lies screen.z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // From the near plane through the screen point, into the world.
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    // Every health bar asks where its zombie is on screen, every frame: the matrices are
    // worked out again only when the camera's pose, lens or screen has changed.
    struct Matrices {
        uint64_t version = ~uint64_t{0};
        const Transform* parent = nullptr;
        float fieldOfView = 0, nearClip = 0, farClip = 0, aspect = 0;
        Mat4 view{1};
        Mat4 projection{1};
    };
    const Mat4& CurrentView() const;
    const Mat4& CurrentProjection(float pictureAspect) const;
    Mat4 ComputeView() const;
    mutable Matrices matrices_;
};

}  // namespace tv
